// The timed factorise-and-solve loop of the benchmark. Each repetition
// restores the entries that LUFACT consumes from a saved copy, outside the
// timed region.
#include "run_benchmark.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "spmod2/spmod2.hpp"

namespace bench {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<int32>::max();

// The caller's arrays of one LUFACT call.
struct Work {
  std::vector<float> a;
  std::vector<int32> irn, colnum, keeplu, luwork;
  std::vector<float> w;
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 == 1 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

double seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Restores the input entries into arrays of the given capacities (as many
// as fit: LUFACT rejects capacities below NZ).
void load(const mmkit::Triplets& m, int32 licn, int32 lirn, Work& wk) {
  wk.a.assign(static_cast<std::size_t>(licn), 0.0f);
  wk.colnum.assign(static_cast<std::size_t>(licn), 0);
  wk.irn.assign(static_cast<std::size_t>(lirn), 0);
  const auto c = static_cast<std::ptrdiff_t>(std::min(m.nz(), licn));
  const auto r = static_cast<std::ptrdiff_t>(std::min(m.nz(), lirn));
  std::copy(m.val.begin(), m.val.begin() + c, wk.a.begin());
  std::copy(m.col.begin(), m.col.begin() + c, wk.colnum.begin());
  std::copy(m.row.begin(), m.row.begin() + r, wk.irn.begin());
}

// One timed LUFACT call on freshly loaded arrays.
double factorise(const mmkit::Triplets& m, int32 licn, int32 lirn, float u, Work& wk, int32& iflag) {
  load(m, licn, lirn, wk);
  const auto t0 = std::chrono::steady_clock::now();
  spmod2::LUFACT(m.n, m.nz(), wk.a, licn, wk.irn, lirn, wk.colnum, u, wk.keeplu, wk.luwork, wk.w,
                 iflag);
  return seconds(t0);
}

// The next capacity after a shortfall: the reported minimum when it covers
// the whole matrix (complete), else the larger of the minimum and grow times
// the present capacity (at least one more), since a minimum from a call that
// stopped early covers only the part done; 0 when int32 cannot hold it.
int32 grow(int32 cur, int32 minimum, bool complete, double factor) {
  if (complete && minimum > cur) return minimum;
  const double scaled = std::ceil(static_cast<double>(cur) * factor);
  const double next = std::max({static_cast<double>(minimum), scaled, static_cast<double>(cur) + 1.0});
  if (next > static_cast<double>(kInt32Max)) return cur < kInt32Max ? static_cast<int32>(kInt32Max) : 0;
  return static_cast<int32>(next);
}

// A capacity: the option when given, else factor * NZ rounded up; false if
// too large.
bool capacity(std::int64_t option, double factor, int32 nz, const char* what, int32& out,
              std::string& error) {
  const double v = option > 0 ? static_cast<double>(option) : std::ceil(factor * nz);
  if (!(v <= static_cast<double>(kInt32Max))) {
    error = std::string(what) + " = " + std::to_string(static_cast<long long>(v)) +
            " does not fit a 32-bit integer";
    return false;
  }
  out = static_cast<int32>(v);
  return true;
}

}  // namespace

bool runBenchmark(const mmkit::Triplets& m, const Options& opt, Result& res, std::string& error) {
  // check the storage against 32-bit limits
  res = Result{};
  int32 licn = 0, lirn = 0, keeplu = 0, luwork = 0;
  if (!capacity(opt.licn, opt.licnFactor, m.nz(), "LICN", licn, error) ||
      !capacity(opt.lirn, opt.lirnFactor, m.nz(), "LIRN", lirn, error) ||
      !capacity(0, 5, m.n, "5 N (KEEPLU)", keeplu, error) ||
      !capacity(0, 8, m.n, "8 N (LUWORK)", luwork, error))
    return false;
  Work wk;
  wk.keeplu.assign(static_cast<std::size_t>(keeplu), 0);
  wk.luwork.assign(static_cast<std::size_t>(luwork), 0);
  wk.w.assign(static_cast<std::size_t>(m.n), 0.0f);

  spmod2::LUState& st = spmod2::LUSTATE();
  if (!opt.messages) st.ERRUNIT = st.WARNUNIT = 0;

  // first call, repeated with larger storage while a call runs short
  std::vector<double> factorTimes;
  int32 iflag = 0;
  for (int attempt = 0;; ++attempt) {
    const double t = factorise(m, licn, lirn, opt.u, wk, iflag);
    const bool rowShort = iflag == -4 || iflag == -5 || iflag == -6 || iflag == -7;
    const bool colShort = iflag == -3 || iflag == -6;
    if ((!rowShort && !colShort) || attempt == 40) {
      factorTimes.push_back(t);
      break;
    }
    // after -5 the call went on to the end; after -7 no figure is reported
    const int32 nextLicn =
        rowShort ? grow(licn, iflag == -7 ? 0 : st.MINLICN, iflag == -5, opt.grow) : licn;
    const int32 nextLirn = colShort ? grow(lirn, st.MINLIRN, false, opt.grow) : lirn;
    if (nextLicn == 0 || nextLirn == 0) {
      factorTimes.push_back(t);
      break;
    }
    licn = nextLicn;
    lirn = nextLirn;
  }
  const bool usable = iflag >= 0 || iflag == -14;

  // further timed factorisations with the storage that sufficed
  for (int32 r = 1; usable && r < opt.reps; ++r) factorTimes.push_back(factorise(m, licn, lirn, opt.u, wk, iflag));

  res.iflag = iflag;
  res.structrank = st.STRUCTRANK;
  res.numblocks = st.NUMBLOCKS;
  res.maxblock = st.MAXBLOCK;
  res.diagend = st.DIAGEND;
  res.irncp = st.IRNCP;
  res.icncp = st.ICNCP;
  res.minlirn = st.MINLIRN;
  res.minlicn = st.MINLICN;
  res.licn = licn;
  res.lirn = lirn;
  res.factorS = median(factorTimes);
  res.solveS = res.relResidual = std::numeric_limits<double>::quiet_NaN();
  if (!usable) return true;

  // b = A times ones, rounded to single precision
  const std::vector<double> ones(static_cast<std::size_t>(m.n), 1.0);
  const std::vector<double> bd = mmkit::multiply(m, ones);
  const std::vector<float> b(bd.begin(), bd.end());

  // timed solves, each from the same right-hand side
  std::vector<double> solveTimes;
  std::vector<float> x;
  for (int32 r = 0; r < std::max(opt.reps, 1); ++r) {
    x = b;
    const auto t0 = std::chrono::steady_clock::now();
    spmod2::LUSOLV(m.n, wk.a, licn, wk.colnum, wk.keeplu, x, wk.w, 1);
    solveTimes.push_back(seconds(t0));
  }
  res.solveS = median(solveTimes);
  res.relResidual = mmkit::relResidual(m, x, b);
  return true;
}

std::string csvHeader() {
  return "matrix,n,nz,iflag,structrank,numblocks,maxblock,factor_entries,irncp,icncp,minlirn,"
         "minlicn,factor_s,solve_s,rel_residual";
}

std::string csvLine(const std::string& name, const mmkit::Triplets& m, const Result& res) {
  char tail[96];
  std::snprintf(tail, sizeof tail, "%.6g,%.6g,%.3e", res.factorS, res.solveS, res.relResidual);
  std::string s = name;
  for (int32 v : {m.n, m.nz(), res.iflag, res.structrank, res.numblocks, res.maxblock, res.diagend,
                  res.irncp, res.icncp, res.minlirn, res.minlicn})
    s += "," + std::to_string(v);
  return s + "," + tail;
}

}  // namespace bench
