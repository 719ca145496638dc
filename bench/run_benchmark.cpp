// The timed factorise-and-solve loop of the benchmark. Each repetition
// restores the entries that LUFACT consumes from a saved copy, outside the
// timed region.
#include "run_benchmark.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "spmod2/spmod2.hpp"

namespace bench {
namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<int32>::max();

// the statuses of LUFACT
using spmod2::status::FACTORS_GIVEN_UP;
using spmod2::status::LICN_TOO_SMALL;
using spmod2::status::LICN_TOO_SMALL_FOR_BLOCKS;
using spmod2::status::LIRN_AND_LICN_TOO_SMALL;
using spmod2::status::LIRN_TOO_SMALL;
using spmod2::status::NUMER_SINGULAR;
using spmod2::status::NUMER_SINGULAR_CONTINUED;
using spmod2::status::OK;
using spmod2::status::STRUCT_SINGULAR;
using spmod2::status::STRUCT_SINGULAR_CONTINUED;
using spmod2::status::usable;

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

// The first LUFACT calls: repeated with larger storage while a call runs
// short. Leaves the capacities that sufficed and the last status.
struct Setup {
  int32 licn = 0, lirn = 0, iflag = OK;
  double firstS = 0.0;  // time of the last call
};

bool findStorage(const mmkit::Triplets& m, const Options& opt, Work& wk, Setup& s,
                 std::string& error) {
  int32 keeplu = 0, luwork = 0;
  if (!capacity(opt.licn, opt.licnFactor, m.nz(), "LICN", s.licn, error) ||
      !capacity(opt.lirn, opt.lirnFactor, m.nz(), "LIRN", s.lirn, error) ||
      !capacity(0, 5, m.n, "5 N (KEEPLU)", keeplu, error) ||
      !capacity(0, 8, m.n, "8 N (LUWORK)", luwork, error))
    return false;
  wk.keeplu.assign(static_cast<std::size_t>(keeplu), 0);
  wk.luwork.assign(static_cast<std::size_t>(luwork), 0);
  wk.w.assign(static_cast<std::size_t>(m.n), 0.0f);

  spmod2::LUState& st = spmod2::LUSTATE();
  if (!opt.messages) st.ERRUNIT = st.WARNUNIT = 0;
  for (int attempt = 0;; ++attempt) {
    s.firstS = factorise(m, s.licn, s.lirn, opt.u, wk, s.iflag);
    const int32 iflag = s.iflag;
    const bool rowShort = iflag == LICN_TOO_SMALL || iflag == FACTORS_GIVEN_UP ||
                          iflag == LIRN_AND_LICN_TOO_SMALL || iflag == LICN_TOO_SMALL_FOR_BLOCKS;
    const bool colShort = iflag == LIRN_TOO_SMALL || iflag == LIRN_AND_LICN_TOO_SMALL;
    if ((!rowShort && !colShort) || attempt == 40) return true;
    // after FACTORS_GIVEN_UP the call went on to the end; after
    // LICN_TOO_SMALL_FOR_BLOCKS no figure is reported
    const int32 nextLicn =
        rowShort ? grow(s.licn, iflag == LICN_TOO_SMALL_FOR_BLOCKS ? 0 : st.MINLICN,
                        iflag == FACTORS_GIVEN_UP, opt.grow)
                 : s.licn;
    const int32 nextLirn = colShort ? grow(s.lirn, st.MINLIRN, false, opt.grow) : s.lirn;
    if (nextLicn == 0 || nextLirn == 0) return true;
    s.licn = nextLicn;
    s.lirn = nextLirn;
  }
}

// The statistics of the last LUFACT.
void statistics(const Setup& s, Result& res) {
  const spmod2::LUState& st = spmod2::LUSTATE();
  res.iflag = s.iflag;
  res.structrank = st.STRUCTRANK;
  res.numblocks = st.NUMBLOCKS;
  res.maxblock = st.MAXBLOCK;
  res.diagend = st.DIAGEND;
  res.irncp = st.IRNCP;
  res.icncp = st.ICNCP;
  res.minlirn = st.MINLIRN;
  res.minlicn = st.MINLICN;
  res.licn = s.licn;
  res.lirn = s.lirn;
}

// b = A times ones, rounded to single precision.
std::vector<float> onesRhs(const mmkit::Triplets& m) {
  const std::vector<double> bd =
      mmkit::multiply(m, std::vector<double>(static_cast<std::size_t>(m.n), 1.0));
  return {bd.begin(), bd.end()};
}

// One timed LUSOLV of b into x.
double solveOnce(const mmkit::Triplets& m, int32 licn, const std::vector<float>& b, Work& wk,
                 std::vector<float>& x) {
  x = b;
  const auto t0 = std::chrono::steady_clock::now();
  spmod2::LUSOLV(m.n, wk.a, licn, wk.colnum, wk.keeplu, x, wk.w, 1);
  return seconds(t0);
}

}  // namespace

bool runBenchmark(const mmkit::Triplets& m, const Options& opt, Result& res, std::string& error) {
  res = Result{};
  Work wk;
  Setup s;
  if (!findStorage(m, opt, wk, s, error)) return false;

  // further timed factorisations with the storage that sufficed
  std::vector<double> factorTimes{s.firstS};
  for (int32 r = 1; usable(s.iflag) && r < opt.reps; ++r)
    factorTimes.push_back(factorise(m, s.licn, s.lirn, opt.u, wk, s.iflag));
  statistics(s, res);
  res.factorS = median(factorTimes);
  res.solveS = res.relResidual = std::numeric_limits<double>::quiet_NaN();
  if (!usable(s.iflag)) return true;

  // timed solves, each from the same right-hand side
  const std::vector<float> b = onesRhs(m);
  std::vector<double> solveTimes;
  std::vector<float> x;
  for (int32 r = 0; r < std::max(opt.reps, 1); ++r) solveTimes.push_back(solveOnce(m, s.licn, b, wk, x));
  res.solveS = median(solveTimes);
  res.relResidual = mmkit::relResidual(m, x, b);
  return true;
}

bool runPeer(const mmkit::Triplets& m, const Options& opt, double budget, PeerResult& res,
             std::string& error) {
  res = PeerResult{};
  Work wk;
  Setup s;
  if (!findStorage(m, opt, wk, s, error)) return false;
  std::set<std::pair<int32, int32>> pairs;
  for (int32 k = 0; k < m.nz(); ++k) pairs.insert({m.row[k], m.col[k]});
  res.storedEntries = static_cast<int32>(pairs.size());
  Result& run = res.run;
  run.factorS = run.solveS = run.relResidual = std::numeric_limits<double>::quiet_NaN();
  if (!usable(s.iflag)) {
    statistics(s, run);
    return true;
  }

  // two warm-up repetitions give the time of one
  const std::vector<float> b = onesRhs(m);
  std::vector<float> x;
  double one = 0.0;
  for (int w = 0; w < 2; ++w)
    one = factorise(m, s.licn, s.lirn, opt.u, wk, s.iflag) + solveOnce(m, s.licn, b, wk, x);
  const double wanted = one > 0.0 ? budget / one : 101.0;
  int32 reps = static_cast<int32>(std::clamp(wanted, 5.0, 101.0));
  if (reps % 2 == 0) reps += reps < 101 ? 1 : -1;

  // the timed repetitions
  std::vector<double> factorTimes, solveTimes;
  for (int32 r = 0; r < reps; ++r) {
    factorTimes.push_back(factorise(m, s.licn, s.lirn, opt.u, wk, s.iflag));
    solveTimes.push_back(solveOnce(m, s.licn, b, wk, x));
  }
  statistics(s, run);
  run.factorS = median(factorTimes);
  run.solveS = median(solveTimes);
  run.relResidual = mmkit::relResidual(m, x, b);
  res.reps = reps;
  std::sort(factorTimes.begin(), factorTimes.end());
  const double q1 = factorTimes[factorTimes.size() / 4], q3 = factorTimes[(3 * factorTimes.size()) / 4];
  res.factorIqr = run.factorS > 0.0 ? (q3 - q1) / run.factorS : 0.0;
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

std::string peerHeader() {
  return "matrix,n,nnz,peer,precision,status,nblocks,analyse_factor_s,factor_s,solve_s,nnz_lu,"
         "fill_ratio,rel_residual,reps,af_rel_iqr,threads";
}

std::string peerLine(const std::string& name, const mmkit::Triplets& m, const PeerResult& res) {
  const Result& r = res.run;
  const bool ok = usable(r.iflag);
  std::string status = "ok";
  if (r.iflag == STRUCT_SINGULAR_CONTINUED || r.iflag == NUMER_SINGULAR_CONTINUED ||
      r.iflag == STRUCT_SINGULAR || r.iflag == NUMER_SINGULAR) {
    status = "singular";
  } else if (!ok) {
    status = "error:iflag" + std::to_string(r.iflag);
  } else if (!std::isfinite(r.relResidual)) {
    status = "nonfinite";
  }
  const char* threads = std::getenv("OPENBLAS_NUM_THREADS");
  char buf[256];
  if (ok) {
    std::snprintf(buf, sizeof buf, ",%d,%.6e,,%.6e,%d,%.4f,%.3e,%d,%.4f,%s", r.numblocks, r.factorS,
                  r.solveS, r.diagend, static_cast<double>(r.diagend) / res.storedEntries,
                  r.relResidual, res.reps, res.factorIqr, threads != nullptr ? threads : "");
  } else {
    std::snprintf(buf, sizeof buf, ",%d,,,,,,,0,,%s", r.numblocks, threads != nullptr ? threads : "");
  }
  return name + "," + std::to_string(m.n) + "," + std::to_string(res.storedEntries) +
         ",spmod2,single," + status + buf;
}

}  // namespace bench
