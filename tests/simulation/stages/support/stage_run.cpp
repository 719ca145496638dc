// In-process runs of the later stages.
#include "stage_run.hpp"

#include "dialogue/errors.hpp"
#include "files/files.hpp"
#include "scenario.hpp"
#include "spmod2/spmod2.hpp"
#include "stages.hpp"

namespace stagetest {

namespace {

using drumo::ComponentSet;
using files::layout::TAG;

// Builds the stored form of a set: a count for each variable, and component numbers only for
// variables that are partly in it. With variable lengths 3 and 1, the components (1,1), (1,3),
// (2,1) give counts 2 and 1, list 1, 3 and nlist 2; the second variable is whole, so its count
// says enough.
ComponentSet toSet(const eq4::Model& m, const std::vector<Component>& comps) {
  ComponentSet s;
  int32 n = 0;
  // Going through the variables on the outside groups the list by variable; within one variable
  // the order of comps is kept.
  for (int32 i = 1; i <= static_cast<int32>(m.variables.size()); ++i) {
    int32 count = 0;
    for (Component c : comps)
      if (c.first == i) ++count;
    s.count(i) = count;
    if (count > 0 && count < m.variables[static_cast<std::size_t>(i - 1)].length)
      for (Component c : comps)
        if (c.first == i) s.list(++n) = c.second;
  }
  s.nlist = n;
  return s;
}

int32 size(const std::vector<Component>& c) { return static_cast<int32>(c.size()); }

}  // namespace

// Working inside the scratch directory lets the tests use bare file names. The LU state outlives a
// Run, so it is reset here to keep one test's factors out of the next.
void StageRun::SetUp() {
  dir = testsupport::makeScratchDir();
  previous = fs::current_path();
  fs::current_path(dir);
  term = std::make_unique<testsupport::FakeTerminal>();
  spmod2::LUSTATE() = spmod2::LUState{};
  run = std::make_unique<drumo::Run>();
  run->errval.ref().fill(' ');
  files::IPRCR(drumo::IDENT, run->errval);
}

// Starts a second run in the same directory, with the files and terminal of the first kept. Units
// are closed before the Run that tracks them is replaced, so their files can be opened again.
void StageRun::restart() {
  plat::closeAllUnits();
  spmod2::LUSTATE() = spmod2::LUState{};
  run = std::make_unique<drumo::Run>();
  run->errval.ref().fill(' ');
}

// Units are closed and the directory is left before it is removed, as some platforms refuse to
// delete open files or the current directory. A failed test keeps its files for inspection.
void StageRun::TearDown() {
  term.reset();
  plat::closeAllUnits();
  fs::current_path(previous);
  if (!HasFailure()) fs::remove_all(dir);
}

// Returns only what was written since the last call: with 100 characters seen and 120 in all, the
// last 20. Each call uses up its text.
std::string StageRun::shown() {
  const std::string all = term->output();
  std::string s = all.substr(seen_);
  seen_ = all.size();
  return s;
}

// Puts the Run into the state the later stages start from, without the stage 1 dialogue. A failed
// ASSERT leaves only this function, so the caller must check for it before running the stages.
void StageRun::prepare(const Plan& plan, const RunSetup& setup) {
  drumo::Run& r = *run;
  const eq4::Model& m = plan.model;
  eq4::writeEq4(file("model.EQ4"), m);

  // the EQUATIONS file
  bool opened = false;
  files::OPSEQ(drumo::EQUATIONS_UNIT, "model.EQ4", "old", "unformatted", opened, r.errval);
  ASSERT_TRUE(opened);
  files::RDEQ4(drumo::EQUATIONS_UNIT, 75, "MMTVECTNAME", 84, "MMAXLENVECT", 754, "MMTENDOG", 7500,
               "LLICN", 4000, "LLIRN", 1155, "MMTCOL", 1, 1, r.model.name, r.model.version,
               r.model.identifier, r.model.nvar, plat::textArray(r.model.names), r.model.lengths,
               r.matrix.neq, r.matrix.TOTNZ, r.matrix.A, r.matrix.IRN, r.matrix.TNUMCOL,
               r.matrix.COLPTR, r.errval);
  files::CLSEQ(drumo::EQUATIONS_UNIT, "keep", r.errval);
  ASSERT_FALSE(dialogue::failed(r.errval)) << shown();

  // the environment, the shocks and the retained sets
  const std::vector<Component> exo = members(m, plan.exogenous);
  // Taking the complement puts each component in exactly one of OREX and ORND.
  const std::vector<Component> endo = complement(m, plan.exogenous);
  r.sets.OREX = toSet(m, exo);
  r.sets.ORND = toSet(m, endo);
  r.sets.NENDOG = size(endo);
  r.sets.SHCK = toSet(m, members(m, plan.shocked));
  // Totals come from the member lists, since nlist leaves out variables that are wholly in the
  // set.
  r.sets.totalShocked = size(members(m, plan.shocked));
  r.sets.INEX = toSet(m, members(m, plan.indExogenous));
  r.sets.totalIndividualExogenous = size(members(m, plan.indExogenous));
  r.sets.INND = toSet(m, members(m, plan.indEndogenous));
  r.sets.totalIndividualEndogenous = size(members(m, plan.indEndogenous));
  r.sets.CMND = toSet(m, members(m, plan.cumEndogenous));
  r.sets.totalCumulative = size(members(m, plan.cumEndogenous));
  r.answers.individualWanted = r.sets.totalIndividualExogenous > 0 ? "y" : "n";
  r.answers.cumulativeWanted = r.sets.totalCumulative > 0 ? "y" : "n";
  r.shocks.nshockval = size(members(m, plan.shocked));
  // Checked before the loop, which would otherwise read past the end of a shorter plan.shocks.
  ASSERT_EQ(static_cast<int32>(plan.shocks.size()), r.shocks.nshockval);
  for (int32 k = 1; k <= r.shocks.nshockval; ++k)
    r.shocks.SHOCKVAL(k) = plan.shocks[static_cast<std::size_t>(k - 1)];
  r.lu.U = plan.U;
  r.description.count = static_cast<int32>(plan.description.size());
  for (int32 k = 1; k <= r.description.count; ++k)
    r.description.lines(k) = plan.description[static_cast<std::size_t>(k - 1)];

  // the SOLUTION file, an LU file started, an old LU file
  r.fileNames.solution.name = "sol";
  r.fileNames.solution.length = 3;
  files::OPNPCR(drumo::SOLUTION_UNIT, SOLUTION_FILE, "new", "unformatted", "SOLUTION", opened,
                r.nunexp, 20, r.errval);
  ASSERT_TRUE(opened);
  r.open.solution.opened();
  r.answers.saveChoice = setup.saveLU ? "l" : "n";
  if (setup.saveLU) {
    r.fileNames.saved.name = "keep";
    r.fileNames.saved.length = 4;
    files::OPNPCR(drumo::SAVED_UNIT, LU_FILE, "new", "unformatted", " ", opened, r.nunexp, 20,
                  r.errval);
    ASSERT_TRUE(opened);
    r.open.saved.setSuffix(files::layout::LU_SUFFIX);
    r.open.saved.opened();
    // These blocks must stand in this order, ahead of UVAL, SLVS and LUFC.
    files::writeModelBlock(drumo::SAVED_UNIT, r.model.name, r.model.version, r.model.identifier);
    files::WRVARS(drumo::SAVED_UNIT, 75, r.model.nvar, plat::textArray(r.model.names),
                  r.model.lengths, 8000, 30000, TAG, r.errval);
    files::WRPTR(drumo::SAVED_UNIT, "OREX", TAG, 8000, r.model.nvar, 75, r.sets.OREX.count,
                 r.sets.OREX.nlist, 101, r.sets.OREX.list, r.errval);
    files::WRPTR(drumo::SAVED_UNIT, "ORND", TAG, 8000, r.model.nvar, 75, r.sets.ORND.count,
                 r.sets.ORND.nlist, 101, r.sets.ORND.list, r.errval);
  }
  r.answers.environmentChoice = setup.oldLU.empty() ? "n" : "l";
  if (!setup.oldLU.empty()) {
    files::OPSEQ(drumo::OLD_UNIT, setup.oldLU, "old", "unformatted", opened, r.errval);
    ASSERT_TRUE(opened);
    r.open.old.opened();
  }
  ASSERT_FALSE(dialogue::failed(r.errval)) << shown();
  // Drops the output of the preparation, so that runStages returns the stages' text alone.
  shown();
}

// The first result other than Next skips the remaining stages and goes unchanged to errorExit,
// whose lines are part of the returned text.
std::string StageRun::runStages() {
  drumo::Run& r = *run;
  using drumo::Flow;
  Flow f = drumo::stage2(r);
  if (f == Flow::Next) f = drumo::stage3(r);
  if (f == Flow::Next) f = drumo::stage4(r);
  if (f == Flow::Next) f = drumo::stage5(r);
  failed = f != Flow::Next;
  if (failed) {
    exitStatus = drumo::errorExit(r, f);
  } else {
    plat::outFree("  ");
    exitStatus = 0;
  }
  return shown();
}

}  // namespace stagetest
