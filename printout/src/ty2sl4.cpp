// TY2SL4: the economic environment of the old solution: the exogenous,
// endogenous and shocked components, every shock, and the components kept
// in the individual columns and in the cumulative column.
#include <string>

#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "dialogue/listings.hpp"
#include "printout/printout.hpp"

namespace talvix {

namespace {

// "ALL THE <first> VARIABLES ARE <second>." between empty lines.
void allThe(int32 unit, std::string_view first, std::string_view second) {
  plat::unitFmt(unit, "");
  plat::unitFmt(unit,
                "   ALL THE " + std::string(first) + " VARIABLES ARE " + std::string(second) + ".");
  plat::unitFmt(unit, "");
}

}  // namespace

// Every total is formed before anything is listed, because the later choices between a full
// listing and a single line compare these totals. The called routines report through errval, so it
// is tested after each call and the first failure ends the routine.
void TY2SL4(int32 unit, int32 nvar, TextArray names, Span1<const int32> lengths, int32 listcap,
            std::string_view individualFlag, std::string_view cumulativeFlag,
            const ComponentSet& exogenous, const ComponentSet& endogenous,
            const ComponentSet& shocked, int32 nshock, Span1<const float> shocks,
            const ComponentSet& individualExogenous, const ComponentSet& individualEndogenous,
            const ComponentSet& cumulativeEndogenous, int32 linewidth, TextRef errval) {
  // Adds up the per-variable counts of a set into n. Errors come back only in errval, which the
  // caller must test before using n.
  const auto total = [&](const ComponentSet& set, int32& n) {
    dialogue::INTTOT(nvar, nvar, set.count, n, errval);
  };
  const auto list = [&](const ComponentSet& set, std::string_view kind) {
    dialogue::WHICHC(unit, nvar, names, lengths, set.count, listcap, set.nlist, set.list, kind,
                     linewidth, errval);
  };
  // a set listed, or the one line that says it is the whole of another set
  const auto show = [&](const ComponentSet& set, std::string_view kind, std::string_view whole) {
    // An empty whole means that the set differs from the sets it was compared with and has to be
    // listed. Otherwise one line replaces the list and errval stays untouched.
    if (whole.empty()) return list(set, kind);
    allThe(unit, whole, kind);
  };

  // the environment and the shocked components
  int32 nexo = 0;
  int32 nendo = 0;
  int32 nshocked = 0;
  total(exogenous, nexo);
  if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");
  total(endogenous, nendo);
  if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");
  total(shocked, nshocked);
  if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");
  // The number of shock values must equal the number of shocked components. From here on nshock
  // therefore also serves as the size of the shocked set. The test is made here, so its failure is
  // reported with ownError and not passOn.
  dialogue::TSTEQI(nshock, nshocked, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("TY2SL4", errval);
  list(exogenous, "exogenous");
  if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");
  list(endogenous, "endogenous");
  if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");
  // Only totals are compared, which relies on the shocked components being exogenous ones. With
  // nexo = 12 and nshock = 12 the line reads "ALL THE exogenous VARIABLES ARE shocked."; with
  // nshock = 3 the components are listed.
  show(shocked, "shocked", nshock == nexo ? "exogenous" : "");
  if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");

  // every shock
  PRSHCK(unit, 0, " THE SHOCKS ARE AS FOLLOWS.", " END OF THE SHOCKS.", nvar, names, lengths,
         shocked, listcap, shocked, nshock, shocks, 10000, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");

  // the components kept
  if (individualFlag == "y") {
    int32 ninex = 0;
    int32 ninnd = 0;
    total(individualExogenous, ninex);
    if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");
    total(individualEndogenous, ninnd);
    if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");
    // The exogenous total is tried first, so it wins when all exogenous components are shocked.
    // With nexo = 12 and nshock = 3, ninex = 12 names the exogenous set, ninex = 3 the shocked
    // set, and ninex = 5 gives a listing.
    show(individualExogenous, "individually-retained exogenous",
         ninex == nexo     ? "exogenous"
         : ninex == nshock ? "shocked"
                           : "");
    if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");
    show(individualEndogenous, "individually-retained endogenous",
         ninnd == nendo ? "endogenous" : "");
    if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");
  }
  if (cumulativeFlag == "y") {
    int32 ncmnd = 0;
    total(cumulativeEndogenous, ncmnd);
    if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");
    show(cumulativeEndogenous, "cumulatively-retained endogenous",
         ncmnd == nendo ? "endogenous" : "");
    if (dialogue::failed(errval)) return dialogue::passOn("TY2SL4");
  }
}

}  // namespace talvix
