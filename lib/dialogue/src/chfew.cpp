// Chooses one or a few whole vector variables by name: each named variable
// brings all its available components into the chosen set. While it runs,
// the available counts are negated to mark the variables not yet chosen.
#include <string>

#include "dialogue/answers.hpp"
#include "dialogue/compsets.hpp"
#include "dialogue/helpers.hpp"
#include "dialogue/menus.hpp"
#include "menulines.hpp"

namespace dialogue {

namespace {

constexpr int32 LIMIT = 5;
constexpr int32 MAXNAME = 80;

void unreadable() {
  plat::outFmt("");
  plat::outFmt("  ?Error reading input ");
  plat::outFree(" PLEASE CHECK THE INPUT AND RE-ENTER");
}

std::string_view namePrompt(int32 k, int32 n) {
  if (n == 1) return " Enter the NAME of the vector to be ";
  if (k == 1) return " Enter the NAME of the first vector to be ";
  if (k == n) return " Enter the NAME of the last vector to be ";
  return " Enter the NAME of next vector to be ";
}

}  // namespace

void CHFEW(int32 nvar, TextArray names, Span1<const int32> len, int32 /*listcap*/,
           Span1<int32> availCnt, int32 availNlist, Span1<const int32> availList,
           Span1<int32> chosenCnt, int32& chosenNlist, Span1<int32> chosenList,
           std::string_view kind, std::string_view tobe, int32 mode, TextRef status,
           TextRef errval) {
  // check the arguments; start from an empty chosen set
  TSTLEI(names.textLen(), MAXNAME, "E 1 110", errval);
  if (failed(errval)) return ownError("CHFEW ", errval);
  TSTLEI(0, mode, "E 1 130", errval);
  if (failed(errval)) return ownError("CHFEW ", errval);
  status.assign("no");
  int32 nunexp = 0;
  for (int32 i = 1; i <= nvar; ++i) chosenCnt(i) = 0;
  chosenNlist = 0;

  // a rejected answer ends the call, counted; the menu asks again
  auto reject = [&] {
    lines::enterAllAgain();
    UNEXP(nunexp, LIMIT, errval);
    if (failed(errval)) return passOn("CHFEW ");
    status.assign("no");
    PLUSC(nvar, availCnt, errval);
  };

  // asks until an answer can be read
  auto readAnswer = [&](auto prompt, auto readOnce) {
    for (;;) {
      prompt();
      const plat::ReadStatus st = readOnce();
      if (failed(errval)) return Flow::Own;
      if (st == plat::ReadStatus::Ok) return Flow::Next;
      unreadable();
      UNEXP(nunexp, LIMIT, errval);
      if (failed(errval)) return Flow::PassedOn;
    }
  };

  // how many variables
  int32 n = 1;
  if (mode != 1) {
    n = 0;  // an empty item leaves it unchanged
    const Flow f = readAnswer(
        [&] {
          plat::outFmt("");
          plat::outFmt(lines::join("  Type in the NUMBER of ", kind, " vector ", "variables you"));
          plat::outFree(" wish to be ", tobe, ".");
        },
        [&] { return terminalFree({n}, errval); });
    if (failed(f)) return leave("CHFEW ", f, errval);
  }

  // mark the available variables; at most all but one may be chosen by name
  int32 navail = 0;
  NEGC(nvar, availCnt, navail, errval);
  if (n < 1 || n > navail - 1) {
    plat::outFree(" Your answer ", n, " is not in the expected range.");
    plat::outFree(" There are only ", navail, " ", kind, " vectors.");
    if (n == navail) {
      plat::outFree(" If you actually want to choose ", navail, " vectors then");
      plat::outFree(" you should answer:  a  (for ALL) ", "when you are");
      plat::outFree(" asked to re-enter the choice.");
    }
    reject();
    return;
  }
  if (n > 1) {
    plat::outFmt("");
    plat::outFmt(lines::join("  Type in the ", plat::intField(n, 4), " NAMES of the vectors you want"));
    plat::outFree(" to be ", tobe, "    (one per line).");
  }

  // the names
  const int32 nlen = names.textLen();
  for (int32 k = 1; k <= n; ++k) {
    plat::Text<MAXNAME> typed;
    const Flow f = readAnswer([&] { plat::outFree(namePrompt(k, n), tobe, "."); },
                              [&] { return terminalLine(typed.ref().sub(1, nlen), errval); });
    if (failed(f)) return leave("CHFEW ", f, errval);
    const std::string_view name = typed.view().substr(0, static_cast<std::size_t>(nlen));
    int32 pos = 0;
    plat::Text<2> found;
    ICFD(name, nvar, names, pos, found, errval);
    if (failed(errval)) return passOn("CHFEW ");
    if (found.view() != "ok") {
      plat::outFmt("");
      plat::outFmt(lines::join("  ", name, " is not one of the variables."));
      reject();
      return;
    }
    if (availCnt(pos) == 0) {
      plat::outFmt("");
      plat::outFmt(lines::join("  ", " No components of ", names(pos), " are ", kind, "."));
      reject();
      return;
    }
    if (availCnt(pos) > 0) {
      plat::outFmt("");
      plat::outFmt(lines::join("  ", " This is a repetition since vector: ", names(pos), " has"));
      plat::outFree(" already been chosen to be ", tobe, ".");
      reject();
      return;
    }
    availCnt(pos) = -availCnt(pos);
    chosenCnt(pos) = availCnt(pos);
    plat::outFree(" Vector: ", names(pos), " chosen to be ", tobe, ".");
  }

  // unmark; the chosen variables taken in part bring their list entries
  PLUSC(nvar, availCnt, errval);
  int32 apos = 0;
  for (int32 i = 1; i <= nvar; ++i) {
    const int32 c = availCnt(i);
    TSTLEI(0, c, "E 4 210", errval);
    if (failed(errval)) return ownError("CHFEW ", errval);
    if (c <= 0 || c >= len(i)) continue;
    if (chosenCnt(i) > 0)
      for (int32 k = 1; k <= c; ++k) chosenList(++chosenNlist) = availList(apos + k);
    apos += c;
  }
  TSTEQI(apos, availNlist, "E 4 220", errval);
  if (failed(errval)) return ownError("CHFEW ", errval);
  status.assign("ok");
}

}  // namespace dialogue
