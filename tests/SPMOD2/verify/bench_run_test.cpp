// The benchmark's run on its own: storage that runs short is enlarged until
// the factorisation succeeds with the factors of ample room, capacities
// beyond 32-bit integers are refused, and the residual is that of a solve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "accuracy.hpp"
#include "factors.hpp"
#include "generate.hpp"
#include "run_benchmark.hpp"
#include "solver_call.hpp"

namespace {

using verify::int32;
namespace status = spmod2::status;

class BenchRun : public ::testing::Test {
 protected:
  verify::SolverStateGuard guard_;
  const mmkit::Triplets m_ = verify::blockLowerMatrix({{40, 2, 60}, 3, 1, 3, 51});
};

TEST_F(BenchRun, ShortStorageIsEnlargedUntilTheFactorisationSucceeds) {
  const verify::Factorisation ref = verify::factoriseAmple(m_);
  ASSERT_EQ(ref.iflag, status::OK);
  verify::FactorNorms lu;
  ASSERT_TRUE(verify::reproducesMatrix(m_, ref, lu));
  const double residualBound = 8.0 * verify::kSingleRoundoff * lu.inf / mmkit::normInf(m_);
  // (LICN, LIRN) that run short in the row file, the column file or both
  const std::pair<std::int64_t, std::int64_t> starts[] = {
      {m_.nz() + 1, 0}, {0, m_.nz()}, {m_.nz(), m_.nz()}, {ref.state.MINLICN - 1, m_.nz()}};
  for (const auto& [licn, lirn] : starts) {
    SCOPED_TRACE(::testing::Message() << "LICN " << licn << " LIRN " << lirn);
    bench::Options opt;
    opt.licn = licn;
    opt.lirn = lirn;
    opt.reps = 2;
    bench::Result res;
    std::string error;
    ASSERT_TRUE(bench::runBenchmark(m_, opt, res, error)) << error;
    EXPECT_EQ(res.iflag, status::OK);
    EXPECT_EQ(res.diagend, ref.state.DIAGEND);
    EXPECT_EQ(res.minlicn, ref.state.MINLICN);
    EXPECT_EQ(res.minlirn, ref.state.MINLIRN);
    EXPECT_EQ(res.numblocks, 3);
    EXPECT_LE(res.relResidual, residualBound);
    EXPECT_GE(res.factorS, 0.0);
    EXPECT_GE(res.solveS, 0.0);
  }
}

TEST_F(BenchRun, StartingCapacitiesAndGrowthFollowTheirFactors) {
  const double nz = m_.nz();
  // ample starting room is kept as given
  bench::Options ample;
  ample.licnFactor = 7.5;
  ample.lirnFactor = 4.25;
  ample.reps = 1;
  bench::Result res;
  std::string error;
  ASSERT_TRUE(bench::runBenchmark(m_, ample, res, error)) << error;
  EXPECT_EQ(res.licn, static_cast<int32>(std::ceil(7.5 * nz)));
  EXPECT_EQ(res.lirn, static_cast<int32>(std::ceil(4.25 * nz)));
  // LICN = NZ leaves no room to separate the blocks
  // (LICN_TOO_SMALL_FOR_BLOCKS, no minimum reported): it grows once by the
  // factor
  for (const double g : {4.0, 6.5}) {
    bench::Options opt;
    opt.licnFactor = 1.0;
    opt.grow = g;
    opt.reps = 1;
    ASSERT_TRUE(bench::runBenchmark(m_, opt, res, error)) << error;
    EXPECT_EQ(res.iflag, status::OK);
    EXPECT_EQ(res.licn, static_cast<int32>(std::ceil(g * nz))) << "growth " << g;
    EXPECT_EQ(res.lirn, 3 * m_.nz());
  }
}

TEST_F(BenchRun, CapacitiesBeyondInt32AreRefused) {
  for (const auto& [licn, lirn] : {std::pair<std::int64_t, std::int64_t>{3000000000LL, 0}, {0, 2147483648LL}}) {
    bench::Options opt;
    opt.licn = licn;
    opt.lirn = lirn;
    bench::Result res;
    std::string error;
    EXPECT_FALSE(bench::runBenchmark(m_, opt, res, error));
    EXPECT_NE(error.find("32-bit"), std::string::npos) << error;
  }
}

TEST_F(BenchRun, CapacitiesBelowNzAreReportedNotSolved) {
  for (const auto& [licn, lirn, flag] :
       {std::tuple<std::int64_t, std::int64_t, int32>{m_.nz() - 1, 0, status::NZ_ABOVE_LICN},
        {0, m_.nz() - 1, status::NZ_ABOVE_LIRN}}) {
    bench::Options opt;
    opt.licn = licn;
    opt.lirn = lirn;
    bench::Result res;
    std::string error;
    ASSERT_TRUE(bench::runBenchmark(m_, opt, res, error)) << error;
    EXPECT_EQ(res.iflag, flag);
    EXPECT_TRUE(std::isnan(res.relResidual));
    EXPECT_TRUE(std::isnan(res.solveS));
  }
}

TEST_F(BenchRun, CsvLineHasTheHeadersFields) {
  bench::Options opt;
  opt.reps = 1;
  bench::Result res;
  std::string error;
  ASSERT_TRUE(bench::runBenchmark(m_, opt, res, error)) << error;
  const std::string line = bench::csvLine("gen", m_, res), header = bench::csvHeader();
  EXPECT_EQ(std::count(line.begin(), line.end(), ','), std::count(header.begin(), header.end(), ','));
  EXPECT_EQ(line.rfind("gen,102," + std::to_string(m_.nz()) + ",0,102,3,60,", 0), 0u) << line;
}

TEST_F(BenchRun, PeerLineHasTheSixteenColumnsOfThePeerBenchmark) {
  // the entries of m_ with one of them repeated: nnz counts distinct pairs
  mmkit::Triplets m = m_;
  m.add(m.row[0], m.col[0], 0.5f);
  for (const double budget : {0.0, 1e-3}) {
    bench::PeerResult res;
    std::string error;
    ASSERT_TRUE(bench::runPeer(m, bench::Options{}, budget, res, error)) << error;
    EXPECT_EQ(res.run.iflag, status::DUPLICATES_SUMMED);
    EXPECT_EQ(res.storedEntries, m_.nz());
    EXPECT_GE(res.reps, 5);
    EXPECT_LE(res.reps, 101);
    EXPECT_EQ(res.reps % 2, 1);
    const std::string line = bench::peerLine("gen", m, res), header = bench::peerHeader();
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), 15);
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 15) << line;
    EXPECT_EQ(line.rfind("gen,102," + std::to_string(m_.nz()) + ",spmod2,single,ok,3,", 0), 0u) << line;
    // nnz_lu is the last position of the factors, DIAGEND
    EXPECT_NE(line.find("," + std::to_string(res.run.diagend) + ","), std::string::npos) << line;
  }
}

}  // namespace
