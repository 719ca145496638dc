// Storage independence: every LICN and LIRN that suffices, from ample room
// down to the minimum figures the solver reports, gives the same factors,
// the same W and the same statistics; only the compression counts differ.
#include <gtest/gtest.h>

#include <algorithm>

#include "case_test.hpp"
#include "generate.hpp"
#include "solver_call.hpp"

namespace {

using verify::int32;
namespace status = spmod2::status;

// Checks that g holds the same factors and statistics as the reference r.
void expectSameFactors(const verify::Factorisation& r, const verify::Factorisation& g) {
  const auto end = static_cast<std::ptrdiff_t>(std::max(r.state.DIAGEND, 0));
  ASSERT_EQ(g.state.DIAGSTART, r.state.DIAGSTART);
  ASSERT_EQ(g.state.DIAGEND, r.state.DIAGEND);
  EXPECT_TRUE(std::equal(r.a.begin(), r.a.begin() + end, g.a.begin())) << "A differs";
  EXPECT_TRUE(std::equal(r.colnum.begin(), r.colnum.begin() + end, g.colnum.begin())) << "COLNUM differs";
  EXPECT_EQ(g.keeplu, r.keeplu);
  EXPECT_EQ(g.w, r.w);
  EXPECT_EQ(g.state.STRUCTRANK, r.state.STRUCTRANK);
  EXPECT_EQ(g.state.NUMBLOCKS, r.state.NUMBLOCKS);
  EXPECT_EQ(g.state.MAXBLOCK, r.state.MAXBLOCK);
  EXPECT_EQ(g.state.MINLICN, r.state.MINLICN);
  EXPECT_EQ(g.state.MINLIRN, r.state.MINLIRN);
  EXPECT_EQ(g.state.RANKEST, r.state.RANKEST);
  EXPECT_EQ(g.state.ORIGMAX, r.state.ORIGMAX);
  EXPECT_EQ(g.state.FACTMAX, r.state.FACTMAX);
  EXPECT_EQ(g.state.DROPCOUNT, r.state.DROPCOUNT);
}

struct StorageCase {
  const char* name;
  verify::BlockPlan plan;
  int32 nsearch = 32768;
  bool columnCompression = true;  // the minimum LIRN forces a column file compression
};

void PrintTo(const StorageCase& c, std::ostream* os) { *os << c.name; }

using Storage = verify::CaseTest<StorageCase>;

TEST_P(Storage, AnySufficientRoomGivesTheSameFactors) {
  spmod2::LUSTATE().NSEARCH = GetParam().nsearch;
  const mmkit::Triplets m = verify::blockLowerMatrix(GetParam().plan);
  const verify::Factorisation ref = verify::factoriseAmple(m);
  ASSERT_EQ(ref.iflag, status::OK);
  EXPECT_EQ(ref.state.ICNCP, 0);
  EXPECT_EQ(ref.state.IRNCP, 0);
  const int32 minc = ref.state.MINLICN, minr = ref.state.MINLIRN;
  ASSERT_GT(minc, m.nz()) << "no fill-in: the case does not press the storage";

  // from ample room down to the minimum figures, in both files and together
  const int32 bigc = ref.licn, bigr = ref.lirn;
  const std::pair<int32, int32> sizes[] = {
      {bigc, bigr},       {minc + (bigc - minc) / 3, bigr}, {minc + 7, bigr}, {minc + 1, bigr},
      {minc, bigr},       {bigc, minr + 7},                 {bigc, minr + 1}, {bigc, minr},
      {minc + 3, minr + 3}, {minc, minr}};
  bool rowCompressed = false, colCompressed = false;
  for (const auto& [licn, lirn] : sizes) {
    SCOPED_TRACE(::testing::Message() << "LICN " << licn << " LIRN " << lirn);
    const verify::Factorisation f = verify::factorise(m, licn, lirn);
    ASSERT_EQ(f.iflag, status::OK);
    expectSameFactors(ref, f);
    rowCompressed |= f.state.ICNCP > 0;
    colCompressed |= f.state.IRNCP > 0;
  }
  EXPECT_TRUE(rowCompressed) << "no row file compression was reached";
  EXPECT_EQ(colCompressed, GetParam().columnCompression) << "column file compressions";
}

TEST_P(Storage, MinimumAfterGivingUpTheFactorsSufficesForARepeat) {
  spmod2::LUSTATE().NSEARCH = GetParam().nsearch;
  const mmkit::Triplets m = verify::blockLowerMatrix(GetParam().plan);
  const verify::Factorisation ref = verify::factoriseAmple(m);
  ASSERT_EQ(ref.iflag, status::OK);

  // the largest LICN below the minimum at which the factors are given up
  int32 licn = ref.state.MINLICN - 1;
  verify::Factorisation shortRun = verify::factorise(m, licn, ref.lirn);
  while (shortRun.iflag == status::LICN_TOO_SMALL && licn > m.nz())
    shortRun = verify::factorise(m, --licn, ref.lirn);
  ASSERT_EQ(shortRun.iflag, status::FACTORS_GIVEN_UP) << "LICN " << licn;
  EXPECT_GE(shortRun.state.MINLICN, ref.state.MINLICN);

  const verify::Factorisation repeat = verify::factorise(m, shortRun.state.MINLICN, ref.lirn);
  ASSERT_EQ(repeat.iflag, status::OK);
  expectSameFactors(ref, repeat);
}

// clang-format off
const StorageCase kCases[] = {
    {"OneBlock", {{80}, 3, 0, 0, 41}},
    {"SeveralBlocks", {{30, 1, 25, 2, 40}, 3, 2, 4, 42}, 32768, false},
    {"SeveralBlocksWithoutColumnLists", {{30, 1, 25, 2, 40}, 3, 2, 4, 43}, 20, false},
    {"LargeLastBlock", {{3, 1, 2, 90}, 3, 2, 4, 44}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, Storage, ::testing::ValuesIn(kCases), verify::CaseName());

}  // namespace
