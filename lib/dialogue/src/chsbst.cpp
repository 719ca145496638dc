// The set-choice menu: chooses a component set out of the available set by
// one of the letters a, m, n, 1, f, s, w that the caller offers, asking
// again after a failed choice (at most 5 in one call), then tells the total.
#include <string>

#include "dialogue/answers.hpp"
#include "dialogue/compsets.hpp"
#include "dialogue/helpers.hpp"
#include "dialogue/listings.hpp"
#include "dialogue/menus.hpp"
#include "menulines.hpp"

namespace dialogue {

namespace {

// Turns one letter into a chosen set: the letter, typed at the menu or the single one offered,
// selects a routine, and except for w that routine fills the counts and list of the chosen set. A
// choice that fails without an error is counted in nunexp and the loop starts over. Errors travel
// in errval: where passOn finds one it adds a trace line and the call ends. The total in nchosen
// is therefore settled only once the final INTTOT has run.
constexpr std::string_view LETTERS = "amn1fsw";
constexpr int32 LIMIT = 5;
// Continuation lines start in column 22, five to the right of the "if" that follows the letter in
// column 12.
const std::string INDENT(21, ' ');

void header(std::string_view kind, std::string_view tobe) {
  plat::outFmt("");
  plat::outFmt(lines::join("  ", " CHOICE OF WHICH ", kind, " VARIABLES YOU WANT"));
  plat::outFmt(lines::join("                TO BE ", tobe, "."));
  plat::outFmt("");
}

// The three lines of a choice of all, one, a few or some components.
void componentsChoice(std::string_view letter, std::string_view how, std::string_view which,
                      std::string_view kind, std::string_view tobe, std::string_view after) {
  plat::outFmt(lines::join("  Type:    ", letter, "    if you want ", how, " components of"));
  plat::outFmt(lines::join(INDENT, which, kind, after));
  plat::outFmt(lines::join(INDENT, "be ", tobe, "."));
}

// Lines appear in the order of the letters, so "nw" explains n before w. The default branch takes
// every other character for w, which holds because CHSBST compares the letters with LETTERS before
// it calls this.
void menu(std::string_view letters, std::string_view kind, std::string_view tobe) {
  plat::outFmt(" Make ONE of the following choices:");
  for (char letter : letters) {
    switch (letter) {
      case 'a':
        componentsChoice("a", "ALL", "ALL ", kind, tobe, " variables to");
        break;
      case 'm':
        plat::outFmt(lines::join("  Type:    m    if you want all ", kind, " MACRO"));
        plat::outFmt(lines::join(INDENT, "variables to be ", tobe, "."));
        break;
      case 'n':
        plat::outFmt(lines::join("  Type:    n    if you want NO ", kind));
        plat::outFmt(lines::join(INDENT, "variables to be ", tobe, "."));
        break;
      case '1':
        componentsChoice("1", "all", "ONE ", kind, tobe, " variable to");
        break;
      case 'f':
        componentsChoice("f", "all", "a FEW ", kind, tobe, " variables to");
        break;
      case 's':
        componentsChoice("s", "SOME", "SOME ", kind, tobe, " variables to");
        break;
      default:  // 'w'
        plat::outFmt("  Type:    w    if you want to be reminded WHICH are");
        plat::outFmt(lines::join(INDENT, "the ", kind, " variables."));
        break;
    }
  }
  plat::outFmt(" Enter your choice now.");
}

}  // namespace

void CHSBST(std::string_view kind, std::string_view tobe, std::string_view globanschoice,
            int32 nvar, TextArray names, Span1<const int32> len, int32 listcap,
            std::string_view capname, Span1<int32> availCnt, int32 availNlist,
            Span1<const int32> availList, Span1<int32> chosenCnt, int32& chosenNlist,
            Span1<int32> chosenList, int32& nchosen, int32 workcap, Span1<int32> work,
            int32 linelen, TextRef errval) {
  // check the letters offered; w alone would remind for ever
  for (char letter : globanschoice) {
    if (LETTERS.find(letter) != std::string_view::npos && globanschoice != "w") continue;
    plat::outFmt(lines::join("  **ERROR in ", "CHSBST"));
    plat::outFree(" Unexpected choice in GLOBANSCHOICE.");
    plat::outFree(" GLOBANSCHOICE= '", globanschoice, "'");
    errval.assign("E--UNEXPECTED CHOICE IN GLOBANSCHOICE IN ");
    return ownError("CHSBST", errval);
  }
  const bool withHeader = globanschoice.size() > 1 ||
                          (globanschoice.size() == 1 && std::string_view("1fs").find(globanschoice[0]) !=
                                                            std::string_view::npos);
  int32 nunexp = 0;

  // ask until a choice succeeds
  for (;;) {
    if (withHeader) header(kind, tobe);
    plat::Text<1> answer;
    if (globanschoice.size() == 1) {
      answer = globanschoice;
    } else {
      menu(globanschoice, kind, tobe);
      ANSCK(answer, globanschoice, errval);
      if (failed(errval)) return passOn("CHSBST");
    }

    bool chosen = true;
    switch (answer(1)) {
      case 'a':
        EQPTR(nvar, availCnt, listcap, availNlist, availList, chosenCnt, chosenNlist, chosenList, errval);
        break;
      case 'n':
        ZROPTR(nvar, chosenCnt, chosenNlist, errval);
        break;
      case 'm':
        MCPTR(nvar, len, availCnt, chosenCnt, chosenNlist, nchosen, errval);
        if (nchosen == 0) {
          plat::outFmt("");
          plat::outFmt(lines::join("  None of the ", kind, " variables are macros."));
          lines::enterAllAgain();
          chosen = false;
        }
        break;
      case '1':
      case 'f': {
        plat::Text<2> status;
        CHFEW(nvar, names, len, listcap, availCnt, availNlist, availList, chosenCnt, chosenNlist,
              chosenList, kind, tobe, answer(1) == '1' ? 1 : 0, status, errval);
        if (failed(errval)) return passOn("CHSBST");
        chosen = status.view() == "ok";
        break;
      }
      case 's':
        CHSOME(kind, tobe, nvar, names, len, availCnt, availNlist, availList, listcap, capname,
               workcap, linelen, chosenCnt, chosenNlist, chosenList, work, errval);
        if (failed(errval)) return passOn("CHSBST");
        break;
      default:  // 'w': a reminder, not counted
        WHICHC(plat::TERMINAL, nvar, names, len, availCnt, listcap, availNlist, availList, kind,
               linelen, errval);
        if (failed(errval)) return passOn("CHSBST");
        plat::outFmt("");
        plat::outFmt("  You will now be asked again to choose the");
        plat::outFree("      ", tobe, " variables.");
        continue;
    }
    if (chosen) break;
    UNEXP(nunexp, LIMIT, errval);
    if (failed(errval)) return passOn("CHSBST");
  }

  // the total
  INTTOT(nvar, nvar, chosenCnt, nchosen, errval);
  if (failed(errval)) return passOn("CHSBST");
  if (withHeader) {
    plat::outFmt("");
    plat::outFmt("  Total number (of components) chosen to");
    plat::outFmt(lines::join("   be ", tobe, " is: ", plat::intField(nchosen, 6)));
    plat::outFmt("");
  }
}

}  // namespace dialogue
