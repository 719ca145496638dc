// Storage pressure: LICN and LIRN just too small, restarts, compressions,
// the minimum figures, and the same factors from any sufficient storage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver_support.hpp"
#include "terminal.hpp"

namespace {

using solvertest::blanks;
using solvertest::Entry;
using solvertest::Factorised;
using solvertest::int32;
using solvertest::SolverTest;
namespace status = spmod2::status;

// The carriage return sends the terminal back to the start of the same line, so the BLFACT and
// LUFACT texts share one line and only the final newline ends it.
const std::string TRAILER =
    blanks(35) + "ERROR RETURN FROM BLFACT\rERROR RETURN FROM LUFACT   BECAUSE \n";
// Kept without a newline: testsupport::lines takes it as one item, while the tests that build
// strings by hand append the newline themselves.
const std::string DESTROYED = "LU DECOMPOSITION DESTROYED TO CREATE MORE SPACE";

// Five-point grid of m x m nodes: fill-in cannot be avoided.
std::vector<Entry> grid(int32 m) {
  std::vector<Entry> e;
  // Nodes are numbered row by row from 1: with m = 3, node (1, 2) becomes 1 x 3 + 2 + 1 = 6.
  const auto id = [m](int32 i, int32 j) { return i * m + j + 1; };
  for (int32 i = 0; i < m; ++i) {
    for (int32 j = 0; j < m; ++j) {
      const int32 r = id(i, j);
      e.push_back({r, r, 4.0f});
      // The bounds leave out neighbours beyond the edge, which gives 5m^2 - 4m entries: 33 for m =
      // 3 and 105 for m = 5. The -1.5 and -0.5 below make the values unsymmetric, though the
      // pattern is symmetric.
      if (i > 0) e.push_back({r, id(i - 1, j), -1.0f});
      if (i < m - 1) e.push_back({r, id(i + 1, j), -1.0f});
      if (j > 0) e.push_back({r, id(i, j - 1), -1.5f});
      if (j < m - 1) e.push_back({r, id(i, j + 1), -0.5f});
    }
  }
  return e;
}

struct Matrix {
  int32 n;
  std::vector<Entry> entries;
};

void PrintTo(const Matrix& m, std::ostream* os) { *os << "order " << m.n; }

// Uses factor's default threshold, 0.1. The result owns its arrays, but LUSTATE is shared: the
// next call overwrites the figures of this one, so read or copy them first.
Factorised factorised(const Matrix& m, int32 licn, int32 lirn) {
  Factorised f(m.n, m.entries, licn, lirn);
  f.factor();
  return f;
}

// What the caller keeps of a successful factorisation.
void expectSameFactors(const Factorised& a, const Factorised& b) {
  // The comparisons are exact, with no tolerance. values() and columns() stop at DIAGEND, so what
  // lies beyond it in files of different capacity does not count.
  EXPECT_EQ(a.IFLAG, b.IFLAG);
  EXPECT_EQ(a.values(), b.values());
  EXPECT_EQ(a.columns(), b.columns());
  EXPECT_EQ(a.KEEPLU, b.KEEPLU);
  EXPECT_EQ(a.W, b.W);
}

class Storage : public SolverTest {
 protected:
  // The capacities and expected figures in the tests below hold for exactly these two matrices;
  // another seed, order or entry count means finding them again.
  const Matrix random_{20, solvertest::randomMatrix(20, 4, 8)};  // NZ 80
  const Matrix grid_{9, grid(3)};                                // NZ 33
};

TEST_F(Storage, NoRoomForThePivotRowEvenAfterGivingUpTheFactors) {
  // Four entries in files of capacity 4: there is no spare position from the start.
  const Matrix dense{2, {{1, 1, 2.0f}, {1, 2, 1.0f}, {2, 1, 4.0f}, {2, 2, 3.0f}}};
  const Factorised f = factorised(dense, 4, 4);
  EXPECT_EQ(f.IFLAG, status::LICN_TOO_SMALL);
  EXPECT_EQ(f.shown, testsupport::lines({DESTROYED,
                                          "ERROR RETURN FROM BLFACT BECAUSE LICN NOT BIG ENOUGH",
                                          "AT STAGE     1 IN BLOCK     1 WITH FIRST ROW     1 "
                                          "AND LAST ROW     2"}) +
                         TRAILER);
  // A copy, not a reference, so the failed call's figures outlast the repeats below.
  const spmod2::LUState lu = spmod2::LUSTATE();
  EXPECT_EQ(lu.MINLICN, 6);
  EXPECT_EQ(lu.MINLIRN, 4);
  EXPECT_EQ(lu.ICNCP, 1);
  const Factorised again = factorised(dense, lu.MINLICN, 4);
  expectSameFactors(again, factorised(dense, 20, 20));
  EXPECT_EQ(again.IFLAG, status::OK);
}

TEST_F(Storage, AfterGivingUpTheFactorsTheCallGoesOn) {
  const Factorised f = factorised(grid_, 41, 99);
  EXPECT_EQ(f.IFLAG, status::FACTORS_GIVEN_UP);
  // the restart lines, then the closing lines of the failure
  const std::string body = f.shown.substr(0, f.shown.size() - TRAILER.size());
  // If the output were shorter than the trailer, the length above would wrap round, body would
  // take all of it and this comparison would fail.
  EXPECT_EQ(f.shown.substr(body.size()), TRAILER);
  // Without this an output with no restart line would pass, as the loop below would check nothing.
  ASSERT_FALSE(body.empty());
  // Steps through body one line at a time, 47 characters and the newline. The number of restarts
  // is left open, but any other text, or a line cut short, fails.
  for (std::size_t at = 0; at < body.size(); at += DESTROYED.size() + 1)
    EXPECT_EQ(body.substr(at, DESTROYED.size() + 1), DESTROYED + "\n");
  const int32 minlicn = spmod2::LUSTATE().MINLICN;
  EXPECT_EQ(minlicn, 52);
  EXPECT_GT(spmod2::LUSTATE().ICNCP, 0);

  // its MINLICN suffices for a repeat
  const Factorised again = factorised(grid_, minlicn, 99);
  EXPECT_EQ(again.IFLAG, status::OK);
  // 165 is five times the 33 entries, the ample reference for a repeat with 52.
  expectSameFactors(again, factorised(grid_, 165, 99));
}

struct PressureCase {
  const char* name;
  int32 LICN;
  int32 LIRN;
  int32 IFLAG;
  std::vector<std::string> lines;  // before the closing lines
};

void PrintTo(const PressureCase& c, std::ostream* os) { *os << c.name; }

class Pressure : public Storage, public ::testing::WithParamInterface<PressureCase> {};

TEST_P(Pressure, ReportsTheFileThatRanShort) {
  const PressureCase& c = GetParam();
  const Factorised f = factorised(random_, c.LICN, c.LIRN);
  EXPECT_EQ(f.IFLAG, c.IFLAG);
  std::string want;
  for (const std::string& l : c.lines) want += l + "\n";
  EXPECT_EQ(f.shown, want + TRAILER);
}

const std::string STAGE_TWO =
    "AT STAGE     2 IN BLOCK     1 WITH FIRST ROW     1 AND LAST ROW    20";

// LIRN = 80 equals the entry count. One position of LICN changes the outcome: 148 runs short in
// the column file without a restart, 92 restarts once and lacks both files, 91 restarts twice and
// lacks the row file alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pressure,
    ::testing::Values(
        PressureCase{"ColumnFile", 148, 80, status::LIRN_TOO_SMALL,
                     {"ERROR RETURN FROM BLFACT BECAUSE LIRN NOT BIG ENOUGH", STAGE_TWO}},
        PressureCase{"ColumnFileAfterRestart", 92, 80, status::LIRN_AND_LICN_TOO_SMALL,
                     {DESTROYED, "ERROR RETURN FROM BLFACT LIRN AND LICN TOO SMALL", STAGE_TWO}},
        PressureCase{"RowFile", 91, 80, status::LICN_TOO_SMALL,
                     {DESTROYED, DESTROYED, "ERROR RETURN FROM BLFACT BECAUSE LICN NOT BIG ENOUGH",
                      STAGE_TWO}},
        PressureCase{"RowFileRestarted", 147, 83, status::FACTORS_GIVEN_UP, {DESTROYED}}),
    [](const auto& c) { return c.param.name; });

// Repeats with the figures each failure reports reach the factors that
// ample storage gives; after FACTORS_GIVEN_UP its MINLICN is enough.
class Repeats : public SolverTest, public ::testing::WithParamInterface<Matrix> {};

TEST_P(Repeats, WithTheReportedFiguresReachTheSameFactors) {
  const Matrix& m = GetParam();
  const auto nz = static_cast<int32>(m.entries.size());
  const Factorised ample = factorised(m, 20 * nz, 20 * nz);
  ASSERT_EQ(ample.IFLAG, status::OK);

  // Starts with room for just the entries, so that the reported figures have to do the enlarging.
  int32 licn = nz;
  int32 lirn = nz;
  std::vector<int32> seen;
  // The limit turns figures that never suffice into a failure instead of an endless loop.
  for (int32 round = 0; round < 60; ++round) {
    const Factorised f = factorised(m, licn, lirn);
    seen.push_back(f.IFLAG);
    if (f.IFLAG == status::OK) {
      expectSameFactors(f, ample);
      const std::vector<float> ones(static_cast<std::size_t>(m.n), 1.0f);
      // The right-hand side is A times a vector of ones, so the solution is known to be close to
      // ones; g is a copy because solve is not const.
      const std::vector<double> b = solvertest::times(m.n, m.entries, ones, false);
      const std::vector<float> rhs(b.begin(), b.end());
      Factorised g = f;
      EXPECT_LT(solvertest::relResidual(m.n, m.entries, g.solve(rhs, 1), rhs, false), 1e-4);
      return;
    }
    if (f.IFLAG == status::LICN_TOO_SMALL_FOR_BLOCKS) {
      // the block form reports no figures; its line says: increase by N
      licn += m.n;
      continue;
    }
    ASSERT_TRUE(status::shortOfRoom(f.IFLAG)) << f.IFLAG;
    // A reference to the live state: grows must be computed before the repeat below, after which
    // lu holds that repeat's figures.
    const spmod2::LUState& lu = spmod2::LUSTATE();
    const bool grows = lu.MINLICN > licn || lu.MINLIRN > lirn;
    ASSERT_TRUE(grows || f.IFLAG == status::FACTORS_GIVEN_UP)
        << "no progress at " << licn << ", " << lirn;
    if (f.IFLAG == status::FACTORS_GIVEN_UP) {
      // the call went to the end: the figures cover the whole matrix
      const Factorised again = factorised(m, lu.MINLICN, std::max(lirn, lu.MINLIRN));
      EXPECT_EQ(again.IFLAG, status::OK);
    }
    // The maximum keeps a file from shrinking when the call reports less for it than it already
    // has.
    licn = std::max(licn, lu.MINLICN);
    lirn = std::max(lirn, lu.MINLIRN);
  }
  FAIL() << "no factors after " << seen.size() << " repeats";
}

// The order alone makes the test name, so each matrix here needs a different order.
INSTANTIATE_TEST_SUITE_P(Matrices, Repeats,
                         ::testing::Values(Matrix{9, grid(3)}, Matrix{25, grid(5)},
                                           Matrix{20, solvertest::randomMatrix(20, 4, 8)},
                                           Matrix{30, solvertest::randomMatrix(30, 4, 3)},
                                           Matrix{40, solvertest::randomMatrix(40, 3, 11)}),
                         [](const ::testing::TestParamInfo<Matrix>& i) {
                           return "Order" + std::to_string(i.param.n);
                         });

// Zero pivots leave their columns marked while later steps of the block
// still compress the column file.
class ZeroPivots : public SolverTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(ZeroPivots, SurviveColumnFileCompressions) {
  std::vector<Entry> zeros = solvertest::randomMatrix(10, 3, GetParam());
  // Only the values become zero; the entries stay, so the pattern still has its full diagonal and
  // the singularity is numerical.
  for (Entry& e : zeros) e.val = 0.0f;
  const Matrix m{10, zeros};
  const auto nz = static_cast<int32>(zeros.size());
  spmod2::LUState& lu = spmod2::LUSTATE();
  // These settings last for both calls below, since only SetUp resets the state. With ABORTNUMER
  // on, a zero pivot could end the call before the later steps under test.
  lu.BLOCKFORM = false;
  lu.ABORTNUMER = false;
  lu.ABORTSTRUCT = false;
  const Factorised ample = factorised(m, 20 * nz, 20 * nz);
  ASSERT_EQ(ample.IFLAG, status::NUMER_SINGULAR_CONTINUED);
  EXPECT_EQ(lu.RANKEST, 0);
  // LICN stays ample and LIRN has no spare position, so the pressure falls on the column file; the
  // IRNCP check proves that compressions took place.
  const Factorised tight = factorised(m, 20 * nz, nz);
  EXPECT_GT(lu.IRNCP, 0);
  expectSameFactors(tight, ample);
  EXPECT_EQ(lu.RANKEST, 0);
  for (int32 k = 0; k < 10; ++k) EXPECT_LT(tight.keep(3)[static_cast<std::size_t>(k)], 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ZeroPivots, ::testing::Values(8u, 9u, 13u, 15u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& i) {
                           return "Seed" + std::to_string(i.param);
                         });

TEST_F(Storage, AnySufficientStorageGivesTheSameFactors) {
  const auto nz = static_cast<int32>(random_.entries.size());
  const Factorised ample = factorised(random_, 20 * nz, 20 * nz);
  ASSERT_EQ(ample.IFLAG, status::OK);
  const int32 minlicn = spmod2::LUSTATE().MINLICN;
  const int32 minlirn = spmod2::LUSTATE().MINLIRN;
  // From the exact minimum of both files, through one file tight and the other roomy, to both
  // roomy.
  for (const auto& [licn, lirn] : std::vector<std::pair<int32, int32>>{
           {minlicn, minlirn}, {minlicn + 1, minlirn + 3}, {2 * minlicn, minlirn},
           {minlicn, 3 * nz}, {5 * nz, 3 * nz}}) {
    SCOPED_TRACE(std::to_string(licn) + ", " + std::to_string(lirn));
    const Factorised f = factorised(random_, licn, lirn);
    expectSameFactors(f, ample);
    // The minimum figures must depend on the matrix and not on the capacities given.
    EXPECT_EQ(spmod2::LUSTATE().MINLICN, minlicn);
    EXPECT_EQ(spmod2::LUSTATE().MINLIRN, minlirn);
  }
  // the tightest of them needed compressions of both files
  factorised(random_, minlicn, minlirn);
  // The counters belong to the latest call. The loop ended with its roomiest pair, hence the extra
  // run with the tightest, whose factors are not needed.
  EXPECT_GT(spmod2::LUSTATE().ICNCP, 0);
  EXPECT_GT(spmod2::LUSTATE().IRNCP, 0);
}

}  // namespace
