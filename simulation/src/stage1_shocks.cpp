// DRUMO's stage 1, second half: the pivot threshold U (typed, or read from
// the old LU file), the shocked components and their values, the results to
// retain, and the verbal description; ends stage 1.
#include "dialogue/errors.hpp"
#include "files/description.hpp"
#include "files/sequential.hpp"
#include "lufile.hpp"
#include "stage1.hpp"

namespace drumo {

namespace {

// U typed at the terminal, kept within 0.0 .. 1.0.
Flow typedThreshold(Run& run) {
  for (bool again = true; again;) {
    plat::outFmt("");
    plat::outFmt("  Type in value of U for LUFACT (0.0.le.U.le.1.0)");
    if (Flow f = typeReals(run, plat::Span1<float>(&run.lu.U, 1), again); failed(f)) return f;
  }
  if (run.lu.U < 0.0f || run.lu.U > 1.0f) {
    run.lu.U = run.lu.U < 0.0f ? 0.0f : 1.0f;
    plat::outFree(" ** WARNING:  value of U must be between 0.0 and 1.0");
  }
  plat::outFree("  Value of  U is: ", run.lu.U);
  return Flow::Next;
}

// U from the UVAL block of the old LU file.
Flow storedThreshold(Run& run) {
  if (Flow f = readOldThreshold(run); failed(f)) return f;
  plat::outFree("  ");
  plat::outFree(" Value of U from old LU file is ", run.lu.U);
  return Flow::Next;
}

// The shocked components, chosen out of the exogenous ones.
Flow shockedSet(Run& run) {
  if (Flow f = chooseSet(run, "exogenous", "shocked", "am1fsw", run.sets.OREX, run.sets.SHCK,
                         run.sets.totalShocked);
      failed(f))
    return f;
  if (run.sets.totalShocked <= MMAXSHOCK) return Flow::Next;
  plat::outFree("  ");
  plat::outFree(" **STOP because must increase parameter MMAXSHOCK ");
  plat::outFree(" to at least ", run.sets.totalShocked);
  plat::outFree(" Total number of variables shocked is: ", run.sets.totalShocked);
  plat::outFree("  ");
  run.errval = "E--TYPE: 3";
  return Flow::Own;
}

// A retained set chosen out of avail; its total, asserted not negative
// (check code chkcod), tells whether the column is wanted.
Flow chooseRetained(Run& run, std::string_view kind, std::string_view tobe, ComponentSet& avail,
                    ComponentSet& chosen, int32& total, std::string_view chkcod, Text<1>& wanted) {
  if (Flow f = chooseSet(run, kind, tobe, "anm1fsw", avail, chosen, total); failed(f)) return f;
  dialogue::TSTLEI(0, total, chkcod, run.errval);
  if (failed(run.errval)) return Flow::Own;
  wanted = total == 0 ? "n" : "y";
  return Flow::Next;
}

// The individual columns (individually-retained exogenous and endogenous
// components) and the cumulative column; an empty choice means none.
Flow retainedResults(Run& run) {
  Sets& s = run.sets;
  Answers& a = run.answers;
  if (Flow f = chooseRetained(run, "shocked exogenous", "individually-retained exogenous", s.SHCK,
                              s.INEX, s.totalIndividualExogenous, "E 4 180", a.individualWanted);
      failed(f))
    return f;
  if (a.individualWanted(1) == 'y') {
    if (Flow f = chooseSet(run, "endogenous", "individually-retained endogenous", "am1fsw", s.ORND,
                           s.INND, s.totalIndividualEndogenous);
        failed(f))
      return f;
  }
  return chooseRetained(run, "endogenous", "cumulatively-retained endogenous", s.ORND, s.CMND,
                        s.totalCumulative, "E 4 190", a.cumulativeWanted);
}

}  // namespace

Flow stage1Shocks(Run& run) {
  const Flow threshold =
      run.answers.environmentChoice(1) == 'l' ? storedThreshold(run) : typedThreshold(run);
  if (failed(threshold)) return threshold;
  if (Flow f = shockedSet(run); failed(f)) return f;
  if (Flow f = shockValues(run); failed(f)) return f;
  if (Flow f = retainedResults(run); failed(f)) return f;

  // the description
  plat::Text<10> work;
  files::VBDSC(MAX_DESC_LINES, "**end     ", run.description.count,
               plat::textArray(run.description.lines), work, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  endStage(1);
  return Flow::Next;
}

}  // namespace drumo
