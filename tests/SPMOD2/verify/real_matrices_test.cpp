// The small real matrices of the project: block statistics against
// their catalogue and the independent computation, block lower triangular
// form, and a small residual for b = A times ones.
#include <gtest/gtest.h>

#include <set>

#include "accuracy.hpp"
#include "factors.hpp"
#include "mmkit.hpp"
#include "shared_matrices.hpp"
#include "solver_call.hpp"
#include "structure.hpp"

namespace {

using verify::int32;
namespace status = spmod2::status;

}  // namespace

namespace verify {
void PrintTo(const SharedMatrix& m, std::ostream* os) { *os << m.file; }
}  // namespace verify

namespace {

class RealMatrices : public ::testing::TestWithParam<verify::SharedMatrix> {
 protected:
  verify::SolverStateGuard guard_;
};

TEST_P(RealMatrices, FactoriseAndSolveAsCatalogued) {
  const verify::SharedMatrix& sm = GetParam();
  const std::string dir = verify::sharedMatricesFolder();
  ASSERT_TRUE(verify::sharedMatricesPresent(dir));
  mmkit::Triplets m;
  std::string error;
  ASSERT_TRUE(mmkit::readMatrixMarket(dir + "/" + sm.file, m, error)) << error;
  ASSERT_EQ(m.nz(), sm.nnz);

  verify::Factorisation f = verify::factoriseGrowing(m);
  ASSERT_EQ(f.iflag, status::OK);
  EXPECT_EQ(f.state.STRUCTRANK, sm.n);
  EXPECT_EQ(f.state.NUMBLOCKS, sm.blocks);
  EXPECT_EQ(f.state.MAXBLOCK, sm.largest);
  std::vector<int32> sizes;
  EXPECT_TRUE(verify::isBlockLowerForm(m, f.keeplu, sizes));
  EXPECT_EQ(sizes, verify::blockStructure(m).sizes);

  verify::FactorNorms lu;
  ASSERT_TRUE(verify::reproducesMatrix(m, f, lu));
  EXPECT_TRUE(verify::pivotsPassThreshold(f, 0.1f));
  const double growth = lu.inf / mmkit::normInf(m);

  // the backward error of the solve: a multiple of the unit roundoff times
  // the growth; the multiple grows with the terms summed per row, which reach
  // hundreds in these matrices, hence 64 rather than the 8 of short rows
  const std::vector<double> bd = mmkit::multiply(m, std::vector<double>(static_cast<std::size_t>(m.n), 1.0));
  const std::vector<float> b(bd.begin(), bd.end());
  const std::vector<float> x = verify::solve(f, b, 1);
  const double resid = mmkit::relResidual(m, x, b);
  EXPECT_LE(resid, 64.0 * verify::kSingleRoundoff * std::max(growth, 1.0)) << "growth " << growth;
}

// Small ones of every kind (reducible or not, with explicit zeros, tiny
// values), quick enough for the sanitizer build.
std::vector<verify::SharedMatrix> smallOnes() {
  const std::set<std::string> names = {"west0067.mtx", "lns_131.mtx", "impcol_a.mtx", "e05r0500.mtx",
                                        "west0479.mtx", "west0497.mtx", "steam2.mtx",   "bp_200.mtx",
                                        "west0989.mtx", "rajat19.mtx",  "mahindas.mtx"};
  std::vector<verify::SharedMatrix> v;
  for (const verify::SharedMatrix& sm : verify::sharedMatrices())
    if (names.count(sm.file) != 0) v.push_back(sm);
  return v;
}

INSTANTIATE_TEST_SUITE_P(Shared, RealMatrices, ::testing::ValuesIn(smallOnes()),
                         [](const ::testing::TestParamInfo<verify::SharedMatrix>& i) {
                           std::string s = i.param.file;
                           for (char& ch : s)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return s;
                         });

}  // namespace
