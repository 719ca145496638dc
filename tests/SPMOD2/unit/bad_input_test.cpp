// Input that no status describes ends the run with status 4, never reads or
// writes outside the arrays; the checked cases get their status.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "solver_support.hpp"

namespace {

using solvertest::Entry;
using solvertest::Factorised;
using solvertest::int32;
using solvertest::SolverTest;
using spmod2::Span1;
namespace status = spmod2::status;

// The determinant is 2 * 3 - 1 * 4 = 2, so the matrix itself gives no reason to stop; whatever
// ends the run comes from the damage in each case.
const std::vector<Entry> REGULAR{{1, 1, 2.0f}, {1, 2, 1.0f}, {2, 1, 4.0f}, {2, 2, 3.0f}};

struct StopCase {
  const char* name;
  std::function<void(Factorised&)> call;
};

// GoogleTest finds this by the argument's type. Without it a failure would print the raw bytes of
// the struct instead of the case name.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class DeliberateStop : public SolverTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(DeliberateStop, EndsTheRunWithStatusFour) {
  // In this style the child process starts the test program again and runs this test up to the
  // death statement, so the lines below are carried out there too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  spmod2::LUSTATE().ERRUNIT = 0;
  Factorised f(2, REGULAR, 8, 8);
  // The call must end the child with exit code 4 and text containing "RUN ENDED" on standard
  // error; a call that returns fails the test. Damage done by the call stays in the child and does
  // not reach the parent's f.
  EXPECT_EXIT(GetParam().call(f), ::testing::ExitedWithCode(4), "RUN ENDED");
}

// The last three arguments are the lengths the spans claim. The vectors in f keep their size, so a
// case can present a short array without building one. The status is dropped because the call is
// expected not to return.
void lufact(Factorised& f, int32 N, int32 LICN, int32 LIRN, std::size_t a, std::size_t keep,
            std::size_t work) {
  int32 iflag = status::OK;
  spmod2::LUFACT(N, f.NZ, Span1<float>(f.A.data(), static_cast<int32>(a)), LICN, f.IRN, LIRN,
                 f.COLNUM, 0.1f, Span1<int32>(f.KEEPLU.data(), static_cast<int32>(keep)),
                 Span1<int32>(f.LUWORK.data(), static_cast<int32>(work)), f.W, iflag);
}

// For order 2 the fitting call has capacities 8 and 8, 8 values, 5 * 2 = 10 places to keep and 8 *
// 2 = 16 to work in. Each of the first four cases misses that by one in a single argument.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeliberateStop,
    ::testing::Values(
        StopCase{"ValuesShorterThanLicn", [](Factorised& f) { lufact(f, 2, 8, 8, 7, 10, 16); }},
        StopCase{"RowNumbersShorterThanLirn",
                 [](Factorised& f) { lufact(f, 2, 8, 9, 8, 10, 16); }},
        StopCase{"KeepShorterThanFiveN", [](Factorised& f) { lufact(f, 2, 8, 8, 8, 9, 16); }},
        StopCase{"WorkShorterThanEightN", [](Factorised& f) { lufact(f, 2, 8, 8, 8, 10, 15); }},
        // 5N and 8N are far beyond any array: no overflow, a stop
        StopCase{"OrderAtTheLimit",
                 [](Factorised& f) { lufact(f, INT32_MAX, 8, 8, 8, 10, 16); }},
        StopCase{"SolveOrderZero",
                 [](Factorised& f) {
                   spmod2::LUSOLV(0, f.A, f.LICN, f.COLNUM, f.KEEPLU, f.W, f.W, 1);
                 }},
        StopCase{"SolveShortRightHandSide",
                 [](Factorised& f) {
                   // One element for an order of 2.
                   std::vector<float> rhs(1, 1.0f);
                   spmod2::LUSOLV(2, f.A, f.LICN, f.COLNUM, f.KEEPLU, rhs, f.W, 1);
                 }},
        // factors damaged after the call: a row number beyond N
        StopCase{"SolveDamagedPermutation",
                 [](Factorised& f) {
                   // The factors must exist before they are damaged; a later factorisation would
                   // write KEEPLU again.
                   f.factor();
                   // KEEPLU holds columns of N numbers one after another. With N = 2, ROWLEN
                   // starts at index 0, ROWPERM at 2, COLPERM at 4 and LROWLEN at 6.
                   f.KEEPLU[2] = 3;  // ROWPERM(1)
                   std::vector<float> rhs(2, 1.0f);
                   spmod2::LUSOLV(2, f.A, f.LICN, f.COLNUM, f.KEEPLU, rhs, f.W, 1);
                 }},
        // damaged lengths or a permutation entry without a magnitude: the
        // check before the solve stops, for the system and the transpose
        StopCase{"SolveNegativeRowLength",
                 [](Factorised& f) {
                   f.factor();
                   f.KEEPLU[0] = -1;  // ROWLEN(1)
                   std::vector<float> rhs(2, 1.0f);
                   spmod2::LUSOLV(2, f.A, f.LICN, f.COLNUM, f.KEEPLU, rhs, f.W, 1);
                 }},
        StopCase{"SolveLPartLongerThanItsRow",
                 [](Factorised& f) {
                   f.factor();
                   // Written relative to ROWLEN(2), so the L part is one too long whatever length
                   // the factorisation gave the row.
                   f.KEEPLU[7] = f.KEEPLU[1] + 1;  // LROWLEN(2) > ROWLEN(2)
                   std::vector<float> rhs(2, 1.0f);
                   spmod2::LUSOLV(2, f.A, f.LICN, f.COLNUM, f.KEEPLU, rhs, f.W, 2);
                 }},
        StopCase{"SolveRowsBeyondLicn",
                 [](Factorised& f) {
                   f.factor();
                   // Eight entries alone would just fit LICN; together with those of the first row
                   // they reach beyond it.
                   f.KEEPLU[1] = f.LICN;  // ROWLEN(2)
                   std::vector<float> rhs(2, 1.0f);
                   spmod2::LUSOLV(2, f.A, f.LICN, f.COLNUM, f.KEEPLU, rhs, f.W, 1);
                 }},
        StopCase{"SolveMostNegativePermutationEntry",
                 [](Factorised& f) {
                   f.factor();
                   // Its magnitude, 2147483648, is one more than int32 can hold, so taking the
                   // absolute value would overflow.
                   f.KEEPLU[5] = INT32_MIN;  // COLPERM(2)
                   std::vector<float> rhs(2, 1.0f);
                   spmod2::LUSOLV(2, f.A, f.LICN, f.COLNUM, f.KEEPLU, rhs, f.W, 1);
                 }},
        StopCase{"SolveFactorsBeyondLicn",
                 [](Factorised& f) {
                   f.factor();
                   // One past LICN = 8. Here the arrays are intact and only the solver state is
                   // wrong.
                   spmod2::LUSTATE().DIAGEND = 9;
                   std::vector<float> rhs(2, 1.0f);
                   spmod2::LUSOLV(2, f.A, f.LICN, f.COLNUM, f.KEEPLU, rhs, f.W, 2);
                 }}),
    [](const auto& c) { return c.param.name; });

using CheckedLimits = SolverTest;

TEST_F(CheckedLimits, EntryCountAtTheLimitIsRejected) {
  spmod2::LUSTATE().ERRUNIT = 0;
  Factorised f(2, REGULAR, 8, 8);
  // Only the count is changed; f still holds four entries, so the call must refuse before it reads
  // that many.
  f.NZ = INT32_MAX;
  f.factor();
  EXPECT_EQ(f.IFLAG, status::NZ_ABOVE_LICN);
}

TEST_F(CheckedLimits, NegativeCapacitiesAreRejected) {
  spmod2::LUSTATE().ERRUNIT = 0;
  // The four entries exceed a capacity of -1, so the ordinary comparison with NZ covers negative
  // capacities and they need no status of their own.
  Factorised f(2, REGULAR, -1, 8);
  f.factor();
  EXPECT_EQ(f.IFLAG, status::NZ_ABOVE_LICN);
}

// Any search limit, including those that drop the column lists and share
// the work columns, gives usable factors.
class SearchLimit : public SolverTest, public ::testing::WithParamInterface<int32> {};

TEST_P(SearchLimit, GivesUsableFactors) {
  spmod2::LUSTATE().NSEARCH = GetParam();
  const std::vector<Entry> m = solvertest::randomMatrix(30, 4, 3);
  const auto nz = static_cast<int32>(m.size());
  Factorised f(30, m, 5 * nz, 3 * nz);
  // The mark shows afterwards which work columns the factorisation left alone.
  std::fill(f.LUWORK.begin(), f.LUWORK.end(), -99);
  f.factor();
  ASSERT_EQ(f.IFLAG, status::OK);
  const std::vector<float> ones(30, 1.0f);
  for (const bool transposed : {false, true}) {
    // The right-hand side is the matrix times a vector of ones, summed in double and then rounded
    // to float, so a solution near all ones is known to exist for both directions.
    const std::vector<double> b = solvertest::times(30, m, ones, transposed);
    const std::vector<float> rhs(b.begin(), b.end());
    EXPECT_LT(solvertest::relResidual(30, m, f.solve(rhs, transposed ? 2 : 1), rhs, transposed),
              1e-4);
  }
  // LUWORK has 8 * 30 = 240 places. For limits up to the order, the last two columns, 60 places
  // from index 180, must still carry the mark; larger limits may use them.
  if (GetParam() <= 30) {
    // only six work columns are touched
    EXPECT_EQ(std::vector<int32>(f.LUWORK.begin() + 6 * 30, f.LUWORK.end()),
              std::vector<int32>(60, -99));
  }
}

// The values sit on both sides of the order 30, where the use of the work columns changes, with
// zero, a negative limit and the initial setting 32768 at the ends.
INSTANTIATE_TEST_SUITE_P(Limits, SearchLimit,
                         ::testing::Values(-5, 0, 1, 2, 29, 30, 31, 32, 32768),
                         [](const ::testing::TestParamInfo<int32>& i) {
                           // Test names may not contain a minus sign, so -5 cannot be written as
                           // it is. All these limits are exact as floats.
                           return "Limit" + solvertest::numberName(static_cast<float>(i.param));
                         });

}  // namespace
