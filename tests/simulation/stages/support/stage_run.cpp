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

ComponentSet toSet(const eq4::Model& m, const std::vector<Component>& comps) {
  ComponentSet s;
  int32 n = 0;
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

void StageRun::restart() {
  plat::closeAllUnits();
  spmod2::LUSTATE() = spmod2::LUState{};
  run = std::make_unique<drumo::Run>();
  run->errval.ref().fill(' ');
}

void StageRun::TearDown() {
  term.reset();
  plat::closeAllUnits();
  fs::current_path(previous);
  if (!HasFailure()) fs::remove_all(dir);
}

std::string StageRun::shown() {
  const std::string all = term->output();
  std::string s = all.substr(seen_);
  seen_ = all.size();
  return s;
}

void StageRun::prepare(const Plan& plan, const RunSetup& setup) {
  drumo::Run& r = *run;
  const eq4::Model& m = plan.model;
  eq4::writeEq4(file("model.EQ4"), m);

  // the EQUATIONS file
  bool opened = false;
  files::OPSEQ(drumo::EQUATIONS_UNIT, "model.EQ4", "old", "unformatted", opened, r.errval);
  ASSERT_TRUE(opened);
  files::RDEQ4(drumo::EQUATIONS_UNIT, 75, "MMTVECTNAME", 84, "MMAXLENVECT", 754, "MMTENDOG",
               7500, "LLICN", 4000, "LLIRN", 1155, "MMTCOL", 1, 1, r.modelName, r.version,
               r.identifier, r.nvar, plat::textArray(r.names), r.lengths, r.neq, r.TOTNZ, r.A,
               r.IRN, r.TNUMCOL, r.COLPTR, r.errval);
  files::CLSEQ(drumo::EQUATIONS_UNIT, "keep", r.errval);
  ASSERT_FALSE(dialogue::failed(r.errval)) << shown();

  // the environment, the shocks and the retained sets
  const std::vector<Component> exo = members(m, plan.exogenous);
  const std::vector<Component> endo = complement(m, plan.exogenous);
  r.OREX = toSet(m, exo);
  r.ORND = toSet(m, endo);
  r.NENDOG = size(endo);
  r.SHCK = toSet(m, members(m, plan.shocked));
  r.totalShocked = size(members(m, plan.shocked));
  r.INEX = toSet(m, members(m, plan.indExogenous));
  r.totalIndividualExogenous = size(members(m, plan.indExogenous));
  r.INND = toSet(m, members(m, plan.indEndogenous));
  r.totalIndividualEndogenous = size(members(m, plan.indEndogenous));
  r.CMND = toSet(m, members(m, plan.cumEndogenous));
  r.totalCumulative = size(members(m, plan.cumEndogenous));
  r.individualWanted = r.totalIndividualExogenous > 0 ? "y" : "n";
  r.cumulativeWanted = r.totalCumulative > 0 ? "y" : "n";
  r.nshockval = size(members(m, plan.shocked));
  ASSERT_EQ(static_cast<int32>(plan.shocks.size()), r.nshockval);
  for (int32 k = 1; k <= r.nshockval; ++k) r.SHOCKVAL(k) = plan.shocks[static_cast<std::size_t>(k - 1)];
  r.U = plan.U;
  r.ndesc = static_cast<int32>(plan.description.size());
  for (int32 k = 1; k <= r.ndesc; ++k) r.description(k) = plan.description[static_cast<std::size_t>(k - 1)];

  // the SOLUTION file, an LU file started, an old LU file
  r.solutionName.name = "sol";
  r.solutionName.length = 3;
  files::OPNPCR(drumo::SOLUTION_UNIT, SOLUTION_FILE, "new", "unformatted", "SOLUTION", opened,
                r.nunexp, 20, r.errval);
  ASSERT_TRUE(opened);
  r.open.solution.opened();
  r.saveChoice = setup.saveLU ? "l" : "n";
  if (setup.saveLU) {
    r.savedName.name = "keep";
    r.savedName.length = 4;
    files::OPNPCR(drumo::SAVED_UNIT, LU_FILE, "new", "unformatted", " ", opened, r.nunexp, 20,
                  r.errval);
    ASSERT_TRUE(opened);
    r.open.saved.setSuffix(files::layout::LU_SUFFIX);
    r.open.saved.opened();
    files::writeModelBlock(drumo::SAVED_UNIT, r.modelName, r.version, r.identifier);
    files::WRVARS(drumo::SAVED_UNIT, 75, r.nvar, plat::textArray(r.names), r.lengths, 8000, 30000,
                  TAG, r.errval);
    files::WRPTR(drumo::SAVED_UNIT, "OREX", TAG, 8000, r.nvar, 75, r.OREX.count, r.OREX.nlist, 101,
                 r.OREX.list, r.errval);
    files::WRPTR(drumo::SAVED_UNIT, "ORND", TAG, 8000, r.nvar, 75, r.ORND.count, r.ORND.nlist, 101,
                 r.ORND.list, r.errval);
  }
  r.environmentChoice = setup.oldLU.empty() ? "n" : "l";
  if (!setup.oldLU.empty()) {
    files::OPSEQ(drumo::OLD_UNIT, setup.oldLU, "old", "unformatted", opened, r.errval);
    ASSERT_TRUE(opened);
    r.open.old.opened();
  }
  ASSERT_FALSE(dialogue::failed(r.errval)) << shown();
  shown();
}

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
