// The check of stored factors accepts every factorisation that stage 4
// leaves: random matrices of known block form, factorised by stage 4 and
// checked as if read back from an LU file.
#include <gtest/gtest.h>

#include "lufile.hpp"
#include "generate.hpp"
#include "spmod2/spmod2.hpp"
#include "stage_run.hpp"

namespace stagetest {
namespace {

struct FormCase {
  std::string name;
  verify::BlockPlan plan;
};

class FactorCheck : public StageRun, public ::testing::WithParamInterface<FormCase> {};

TEST_P(FactorCheck, AcceptsTheFactorsOfStage4) {
  const mmkit::Triplets m = verify::blockLowerMatrix(GetParam().plan);
  drumo::Run& r = *run;
  r.matrix.N = r.matrix.neq = m.n;
  r.matrix.NZ = m.nz();
  // The triplets lie in zero-based vectors while A, IRN and COLNUM are addressed from 1, so entry
  // k comes from index k - 1.
  for (int32 k = 1; k <= m.nz(); ++k) {
    r.matrix.A(k) = m.val[k - 1];
    r.matrix.IRN(k) = m.row[k - 1];
    r.matrix.COLNUM(k) = m.col[k - 1];
  }
  r.lu.U = 0.1f;
  r.answers.saveChoice = "n";
  // The check works on what stage 4 leaves in the run and in LUSTATE, so the test stops here if
  // factorising fails.
  ASSERT_EQ(drumo::stage4(r), drumo::Flow::Next) << shown();
  // Stage 4 must find as many diagonal blocks as were planned: mixed_blocks, for one, has seven,
  // of total order 55.
  EXPECT_EQ(r.lu.nblkend, static_cast<int32>(GetParam().plan.blocks.size()));
  // The record is made from the run itself instead of being read from a file, and DIAGSTART comes
  // straight from the live solver state.
  const files::SlvsRecord slvs = drumo::slvsRecord(r);
  EXPECT_EQ(drumo::checkOldFactors(r, slvs, spmod2::LUSTATE().DIAGSTART), drumo::Flow::Next)
      << shown();
}

verify::BlockPlan blocks(std::vector<int32> orders, int32 extra, int32 lower, std::uint32_t seed) {
  verify::BlockPlan p;
  p.blocks = std::move(orders);
  p.extraPerRow = extra;
  p.lowerPerRow = lower;
  p.seed = seed;
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FactorCheck,
    ::testing::Values(FormCase{"one_block", blocks({40}, 3, 0, 1)},
                      FormCase{"order_one", blocks({1}, 0, 0, 2)},
                      FormCase{"blocks_of_order_one", blocks(std::vector<int32>(25, 1), 0, 2, 3)},
                      FormCase{"mixed_blocks", blocks({6, 1, 12, 1, 1, 30, 4}, 2, 2, 4)},
                      FormCase{"first_and_last_of_order_one", blocks({1, 50, 1}, 3, 1, 5)},
                      FormCase{"large", blocks({100, 3, 80, 1, 150}, 2, 1, 6)}),
    CaseName());

}  // namespace
}  // namespace stagetest
