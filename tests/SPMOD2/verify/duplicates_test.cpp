// Entries that repeat a (row, column) pair: the solver sums them, warns once
// per extra entry, ends with DUPLICATES_SUMMED and solves as with the merged
// matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "accuracy.hpp"
#include "case_test.hpp"
#include "compare.hpp"
#include "dense_lu.hpp"
#include "factors.hpp"
#include "generate.hpp"
#include "solver_call.hpp"
#include "structure.hpp"
#include "terminal.hpp"

namespace {

using verify::int32;
namespace status = spmod2::status;

struct DuplicateCase {
  const char* name;
  verify::BlockPlan plan;  // the merged matrix
  int32 split;             // entries split in two
  bool blockForm = true;
};

// (row, column) of every duplicate warning in the output.
std::multiset<std::pair<int32, int32>> warnedPairs(const std::string& out) {
  std::multiset<std::pair<int32, int32>> pairs;
  const std::string key = "DUPLICATE ELEMENT IN POSITION";
  for (std::size_t p = out.find(key); p != std::string::npos; p = out.find(key, p + 1)) {
    std::istringstream in(out.substr(p + key.size()));
    int32 r = 0, c = 0;
    char comma = 0;
    in >> r >> comma >> c;
    pairs.insert({r, c});
  }
  return pairs;
}

void PrintTo(const DuplicateCase& c, std::ostream* os) { *os << c.name; }

using Duplicates = verify::CaseTest<DuplicateCase>;

TEST_P(Duplicates, AreSummedWithOneWarningEachAndStatusMinus14) {
  const DuplicateCase& tc = GetParam();
  spmod2::LUSTATE().BLOCKFORM = tc.blockForm;
  spmod2::LUSTATE().WARNUNIT = 6;
  const mmkit::Triplets merged = verify::blockLowerMatrix(tc.plan);
  const verify::Split s = verify::splitEntries(merged, tc.split, tc.plan.seed + 1);
  ASSERT_EQ(s.duplicates, std::min(tc.split, merged.nz()));

  // factorise the input with duplicates, warnings captured
  testsupport::FakeTerminal term;
  verify::Factorisation f = verify::factoriseAmple(s.input);
  const std::string out = term.output();
  EXPECT_EQ(f.iflag, status::DUPLICATES_SUMMED);

  // one warning per extra entry, naming its pair
  std::multiset<std::pair<int32, int32>> expected;
  std::set<std::pair<int32, int32>> seen;
  for (int32 k = 0; k < s.input.nz(); ++k)
    if (!seen.insert({s.input.row[k], s.input.col[k]}).second) expected.insert({s.input.row[k], s.input.col[k]});
  EXPECT_EQ(warnedPairs(out), expected);

  // ORIGMAX: the largest magnitude among the given entries and the sums
  float origmax = 0.0f;
  for (float v : s.input.val) origmax = std::max(origmax, std::abs(v));
  for (float v : merged.val) origmax = std::max(origmax, std::abs(v));
  EXPECT_EQ(f.state.ORIGMAX, origmax);

  // the structure and the solutions of the merged matrix
  if (tc.blockForm) {
    const verify::BlockStructure bs = verify::blockStructure(merged);
    EXPECT_EQ(f.state.STRUCTRANK, bs.rank);
    EXPECT_EQ(f.state.NUMBLOCKS, bs.numBlocks);
    EXPECT_EQ(f.state.MAXBLOCK, bs.maxBlock);
  }
  verify::expectSolvesLikeDense(merged, f, 0.1f, tc.plan.seed);
}

TEST_P(Duplicates, GiveTheSameSolutionAsTheMergedMatrix) {
  const DuplicateCase& tc = GetParam();
  spmod2::LUSTATE().BLOCKFORM = tc.blockForm;
  const mmkit::Triplets merged = verify::blockLowerMatrix(tc.plan);
  const verify::Split s = verify::splitEntries(merged, tc.split, tc.plan.seed + 1);
  verify::Factorisation withDup = verify::factoriseAmple(s.input);
  verify::Factorisation plain = verify::factoriseAmple(merged);
  ASSERT_EQ(withDup.iflag, status::DUPLICATES_SUMMED);
  ASSERT_EQ(plain.iflag, status::OK);
  verify::FactorNorms lu;
  ASSERT_TRUE(verify::reproducesMatrix(merged, plain, lu));
  const double cond = verify::DenseLU(merged).condInf(), growth = lu.inf / mmkit::normInf(merged);
  const std::vector<float> b = verify::randomRhs(merged, 5, false);
  const std::vector<float> xPlain = verify::solve(plain, b, 1);
  EXPECT_LE(verify::relErrorInf(verify::solve(withDup, b, 1), {xPlain.begin(), xPlain.end()}),
            2 * verify::solveTolerance(cond, growth));
}

// clang-format off
const DuplicateCase kCases[] = {
    {"Order1", {{1}, 0, 0, 0, 31}, 1},
    {"OneBlock", {{40}, 3, 0, 0, 32}, 12},
    {"SeveralBlocksAndZeroSums", {{15, 1, 20, 3, 1}, 2, 2, 6, 33}, 25},
    {"EveryEntrySplit", {{6, 2, 5}, 1, 1, 2, 34}, 1000},
    {"WithoutBlockForm", {{15, 1, 20}, 2, 1, 4, 35}, 10, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Duplicates, ::testing::ValuesIn(kCases), verify::CaseName());

}  // namespace
