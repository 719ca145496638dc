// Chooses a component set variable by variable: for every vector variable
// with available components the user takes all, some or none of them; for
// some, the count and the component numbers are read, checked against the
// variable and stored in ascending order. The work array holds the marks of
// one variable's components: -1 available, 0 not available, +1 typed.
#include <string>

#include "dialogue/answers.hpp"
#include "dialogue/listings.hpp"
#include "dialogue/menus.hpp"
#include "dialogue/numlists.hpp"
#include "menulines.hpp"

namespace dialogue {

namespace {

constexpr int32 LIMIT = 10;

// The arguments of one call, and where it stands.
struct Walk {
  std::string_view kind;
  std::string_view tobe;
  int32 nvar;
  TextArray names;
  Span1<const int32> len;
  Span1<const int32> availCnt;
  int32 availNlist;
  Span1<const int32> availList;
  int32 listcap;
  std::string_view capname;
  int32 linelen;
  Span1<int32> chosenCnt;
  int32& chosenNlist;
  Span1<int32> chosenList;
  Span1<int32> work;
  TextRef errval;
  int32 nunexp = 0;
  int32 apos = 0;  // available-list position of the current variable
};

void introduction(std::string_view kind, std::string_view tobe) {
  plat::outFree("  ");
  plat::outFree(" What follows is a list of all the ", kind, " variables.");
  plat::outFree("  ");
  plat::outFree(" In each case type:     a, s or n     and RETURN");
  plat::outFree(" depending on whether you wish  ALL, SOME or NONE  of the");
  plat::outFmt(lines::join("  ", kind, " components of this variable to"));
  plat::outFmt(lines::join("  ", "  be ", tobe, "."));
  plat::outFree(" (Alternatively, type:   w   and RETURN  to find out ", " which are the ");
  plat::outFmt(lines::join("  ", kind, " components of this variable.)"));
  plat::outFree("  ");
}

// Counts one unexpected answer: the letter of the variable is asked again.
Flow askAgain(Walk& w, bool& again) {
  again = true;
  UNEXP(w.nunexp, LIMIT, w.errval);
  return afterCall(w.errval);
}

// A rejected answer for variable i: its letter is asked again.
Flow reject(Walk& w, int32 i, bool& again) {
  lines::enterAllAgain();
  plat::outFmt("");
  plat::outFmt("  Begin by entering again the response  (a/s/n) ");
  plat::outFree(" for variable ", w.names(i));
  return askAgain(w, again);
}

Flow tellAvailable(Walk& w, int32 i, int32 linelen) {
  AVLC(w.kind, w.nvar, i, w.names, w.len, w.availCnt, w.listcap, w.availNlist, w.availList, w.apos,
       linelen, w.errval);
  return afterCall(w.errval);
}

// The chosen list must have room for more entries.
Flow roomFor(Walk& w, int32 more) {
  const int32 needed = plat::addChecked(w.chosenNlist, more);
  if (needed <= w.listcap) return Flow::Next;
  capacityExceeded(w.capname, needed, " Number of listed components would be: ", w.errval);
  return Flow::Own;
}

// The typed numbers chosenList(chosenNlist+1 .. chosenNlist+n) compactly.
Flow showTyped(Walk& w, int32 n) {
  plat::outFree(" Components chosen are: ");
  PRCMP(plat::TERMINAL, w.listcap, w.chosenList, n, w.chosenNlist, w.linelen - 2, w.errval);
  if (failed(w.errval)) return Flow::PassedOn;
  plat::outFree("  ");
  return Flow::Next;
}

// The answer a: every available component of variable i.
Flow takeAll(Walk& w, int32 i) {
  const int32 c = w.availCnt(i);
  w.chosenCnt(i) = c;
  if (c < w.len(i)) {
    if (Flow f = roomFor(w, c); failed(f)) return f;
    for (int32 k = 1; k <= c; ++k) w.chosenList(++w.chosenNlist) = w.availList(w.apos + k);
  }
  return Flow::Next;
}

// The answer s: the count, then the component numbers of variable i; again
// when the letter is to be asked again.
Flow takeSome(Walk& w, int32 i, bool& again) {
  const int32 c = w.availCnt(i);
  const int32 l = w.len(i);
  if (c == 1) {
    plat::outFmt("");
    plat::outFmt(lines::join(" There is only one ", w.kind, " component of ", w.names(i)));
    plat::outFree(" so the  a/s/n answer must be   a   or   n.");
    plat::outFree(" (It cannot be   s.)");
    plat::outFree("  ");
    plat::outFree(" Enter the answer  (a/n)  again.");
    return askAgain(w, again);
  }

  // how many components
  int32 n = 0;
  for (;;) {
    plat::outFmt(lines::join(" Type in the NUMBER of ", w.kind, " components of "));
    plat::outFmt(lines::join("  ", w.names(i), " you wish to be ", w.tobe, "."));
    n = 0;  // an empty item leaves it unchanged
    const plat::ReadStatus st = terminalFree({n}, w.errval);
    if (failed(w.errval)) return Flow::Own;
    if (st == plat::ReadStatus::Ok) break;
    reportUnreadable();
    UNEXP(w.nunexp, LIMIT, w.errval);
    if (failed(w.errval)) return Flow::PassedOn;
  }
  plat::outFree(n);
  if (n < 1 || n > c - 1) {
    plat::outFree("  ");
    plat::outFree(" Your answer ", n, " is not in the correct range.");
    if (Flow f = tellAvailable(w, i, w.linelen); failed(f)) return f;
    plat::outFree(" Thus for the  a/s/n   answer to be  s, the ");
    plat::outFree(" number required must be between 1 and ", c - 1);
    return reject(w, i, again);
  }
  if (Flow f = roomFor(w, n); failed(f)) return f;

  // the component numbers
  plat::outFmt(lines::join(" Type in the ", plat::intField(n, 6), " ACTUAL COMPONENTS of vector: ",
                           w.names(i), "you "));
  plat::outFree("   wish to be ", w.tobe, ".");
  plat::Text<2> status;
  RDCMP(w.listcap, w.chosenList, n, w.chosenNlist + 1, w.linelen, status, w.errval);
  if (failed(w.errval)) return Flow::PassedOn;
  if (status.view() != "ok") return reject(w, i, again);

  // mark the available components
  const Span1<int32> marks = w.work.first(l);
  marks.fill(c == l ? -1 : 0);
  if (c < l)
    for (int32 k = 1; k <= c; ++k) marks(w.availList(w.apos + k)) = -1;

  // check the typed numbers in the order typed; the first fault is reported
  for (int32 k = 1; k <= n; ++k) {
    const int32 v = w.chosenList(w.chosenNlist + k);
    const bool outside = v < 1 || v > l;
    if (!outside && marks(v) == -1) {
      marks(v) = 1;
      continue;
    }
    if (Flow f = showTyped(w, n); failed(f)) return f;
    int32 width = w.linelen;
    if (outside) {
      plat::outFree(" Component ", v, " is out of range since");
      plat::outFmt(lines::join("  variable ", w.names(i), " only has ", plat::intField(l, 6), " components."));
      width = w.linelen - 2;
    } else if (marks(v) == 0) {
      plat::outFree(" Component ", v, " is not ", w.kind);
    } else {
      plat::outFmt(lines::join("  Component ", plat::intField(v, 6), " was repeated."));
    }
    if (Flow f = tellAvailable(w, i, width); failed(f)) return f;
    return reject(w, i, again);
  }

  // all good: the typed components in ascending order
  w.chosenCnt(i) = n;
  int32 k = 0;
  for (int32 j = 1; j <= l; ++j)
    if (marks(j) == 1) w.chosenList(w.chosenNlist + ++k) = j;
  if (Flow f = showTyped(w, n); failed(f)) return f;
  w.chosenNlist += n;
  return Flow::Next;
}

// Asks the letter for variable i until it is answered.
Flow chooseVariable(Walk& w, int32 i) {
  for (;;) {
    plat::Text<1> answer;
    ANSCK(answer, "asnw", w.errval);
    if (failed(w.errval)) return Flow::PassedOn;
    bool again = false;
    Flow f = Flow::Next;
    switch (answer(1)) {
      case 'w':
        f = tellAvailable(w, i, w.linelen);
        if (failed(f)) return f;
        plat::outFree(" Now enter a response  (a/s/n) ", " for variable ", w.names(i));
        again = true;
        break;
      case 'n':
        w.chosenCnt(i) = 0;
        break;
      case 'a':
        f = takeAll(w, i);
        break;
      default:  // 's'
        f = takeSome(w, i, again);
        break;
    }
    if (failed(f) || !again) return f;
  }
}

}  // namespace

void CHSOME(std::string_view kind, std::string_view tobe, int32 nvar, TextArray names,
            Span1<const int32> len, Span1<const int32> availCnt, int32 availNlist,
            Span1<const int32> availList, int32 listcap, std::string_view capname,
            int32 /*workcap*/, int32 linelen, Span1<int32> chosenCnt, int32& chosenNlist,
            Span1<int32> chosenList, Span1<int32> work, TextRef errval) {
  // (work is a checked view: a variable longer than it ends the run)
  chosenNlist = 0;
  Walk w{kind,    tobe,     nvar,    names,     len,         availCnt,   availNlist, availList,
         listcap, capname,  linelen, chosenCnt, chosenNlist, chosenList, work,       errval};
  introduction(kind, tobe);

  // every variable with available components in turn
  for (int32 i = 1; i <= nvar; ++i) {
    const int32 c = availCnt(i);
    if (c == 0) {
      chosenCnt(i) = 0;
      continue;
    }
    plat::outFmt(lines::join(" ", names(i)));
    if (Flow f = chooseVariable(w, i); failed(f)) return leave("CHSOME", f, errval);
    if (c > 0 && c < len(i)) w.apos += c;
  }
}

}  // namespace dialogue
