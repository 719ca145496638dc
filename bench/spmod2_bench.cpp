// spmod2_bench: factorises and solves one Matrix Market matrix with the
// sparse LU solver and prints one CSV line of statistics and median times.
// Options and columns: spmod2_bench --help, and README.md beside it.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mmkit.hpp"
#include "platform/output.hpp"
#include "run_benchmark.hpp"

namespace {

// Parses the command line, reads one Matrix Market file and runs it through one of two benchmarks,
// printing the result as CSV on standard output. The main function walks the arguments once from
// left to right, filling an options record and the path; number texts go through small checkers
// that accept a value only if the whole text is used. The matrix then goes to the peer run or the
// normal run, and each prints only after it has succeeded. Failures write to standard error and
// leave standard output empty. The exit status is 2 for bad arguments or a bad budget and 1 when
// reading or running fails.
const char* const USAGE =
    "usage: spmod2_bench [OPTIONS] FILE     one CSV line for the matrix FILE\n"
    "       spmod2_bench --header           the CSV header line\n"
    "       spmod2_bench --help             this text\n"
    "options:\n"
    "  --u U             relative pivot threshold (default 0.1)\n"
    "  --licn N          starting LICN (capacity of A and COLNUM)\n"
    "  --lirn N          starting LIRN (capacity of IRN)\n"
    "  --licn-factor F   starting LICN = F x NZ rounded up, unless --licn (default 5)\n"
    "  --lirn-factor F   starting LIRN = F x NZ rounded up, unless --lirn (default 3)\n"
    "  --grow G          a capacity that ran short becomes the larger of the\n"
    "                    reported minimum and G x itself (G > 1, default 2); after\n"
    "                    -5 (factors given up) LICN becomes the reported minimum\n"
    "  --reps R          timed repetitions of factorisation and solve (default 5)\n"
    "  --messages        let the solver print its messages\n"
    "  --peer            print the header and the line of the peer benchmark\n"
    "                    (an outside harness), repetitions from BENCH_BUDGET\n"
    "                    seconds (default 1), the name from BENCH_MATRIX_NAME\n"
    "columns: matrix (file name without .mtx/.mtx.gz), n, nz (entries as read),\n"
    "  iflag (status of the last LUFACT), structrank, numblocks, maxblock,\n"
    "  factor_entries (DIAGEND), irncp, icncp, minlirn, minlicn (statistics of the\n"
    "  last LUFACT), factor_s and solve_s (median seconds of one LUFACT and one\n"
    "  LUSOLV with the capacities that sufficed), rel_residual\n"
    "  (||Ax-b|| / (||A|| ||x||), infinity norms in double, b = A times ones);\n"
    "  the times and the residual are nan when the factors are not usable;\n"
    "  with --peer the 16 columns of the peer benchmark (README.md)\n";

// Returns the exit status so that a caller can report and leave in one statement, return
// usage(...).
int usage(const char* why) {
  std::fprintf(stderr, "spmod2_bench: %s\n%s", why, USAGE);
  return 2;
}

// A real number above lower.
bool realArg(const char* s, double lower, double& v) {
  char* end = nullptr;
  v = std::strtod(s, &end);
  // The first test rejects text with no number and the second trailing characters, as in "2x".
  // isfinite is needed because strtod accepts "inf" and "nan" and turns 1e999 into infinity. The
  // bound itself is refused: with lower 1.0, "1" fails and "1.5" passes. v is overwritten even
  // when the result is false.
  return end != s && *end == '\0' && std::isfinite(v) && v > lower;
}

// A whole number from 1 to limit.
bool wholeArg(const char* s, long long limit, long long& v) {
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so a value left by an earlier call would
  // make a good number fail.
  errno = 0;
  v = std::strtoll(s, &end, 10);
  return end != s && *end == '\0' && errno == 0 && v >= 1 && v <= limit;
}

}  // namespace

int main(int argc, char** argv) {
  // options
  bench::Options opt;
  std::string path;
  bool peer = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that needs a value but comes last matches no branch below and ends as an
    // unexpected argument.
    const bool hasValue = i + 1 < argc;
    long long v = 0;
    double d = 0.0;
    if (a == "--help") {
      std::printf("%s", USAGE);
      return 0;
    } else if (a == "--header") {
      std::printf("%s\n", bench::csvHeader().c_str());
      return 0;
    } else if (a == "--messages") {
      opt.messages = true;
    } else if (a == "--peer") {
      peer = true;
    } else if (a == "--u" && hasValue) {
      char* end = nullptr;
      // The next argument is taken whatever it looks like, so a value may begin with a minus sign.
      const char* s = argv[++i];
      opt.u = std::strtof(s, &end);
      if (end == s || *end != '\0') return usage("bad value for --u");
    } else if ((a == "--licn" || a == "--lirn") && hasValue) {
      // larger than int32 is refused by the run, with its reason
      if (!wholeArg(argv[++i], 1LL << 62, v)) return usage("bad capacity");
      (a == "--licn" ? opt.licn : opt.lirn) = v;
    } else if ((a == "--licn-factor" || a == "--lirn-factor") && hasValue) {
      if (!realArg(argv[++i], 0.0, d)) return usage("bad capacity factor");
      (a == "--licn-factor" ? opt.licnFactor : opt.lirnFactor) = d;
    } else if (a == "--grow" && hasValue) {
      if (!realArg(argv[++i], 1.0, d)) return usage("bad growth factor");
      opt.grow = d;
    } else if (a == "--reps" && hasValue) {
      // The limit also keeps the narrowing to int32 below lossless.
      if (!wholeArg(argv[++i], 1000000, v)) return usage("bad value for --reps");
      opt.reps = static_cast<bench::int32>(v);
    } else if (!a.empty() && a[0] != '-' && path.empty()) {
      path = a;
    } else {
      return usage(("unexpected argument " + a).c_str());
    }
  }
  if (path.empty()) return usage("no matrix file");

  // read, run, report
  mmkit::Triplets m;
  std::string error;
  if (!mmkit::readMatrixMarket(path, m, error)) {
    std::fprintf(stderr, "spmod2_bench: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  if (peer) {
    double budget = 1.0;
    const char* b = std::getenv("BENCH_BUDGET");
    // An unset variable keeps the budget of 1 second, while one set to empty text is rejected,
    // since no number can be read from it.
    if (b != nullptr && !realArg(b, 0.0, budget)) return usage("bad BENCH_BUDGET");
    const char* n = std::getenv("BENCH_MATRIX_NAME");
    bench::PeerResult pr;
    if (!bench::runPeer(m, opt, budget, pr, error)) {
      std::fprintf(stderr, "spmod2_bench: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    // Here empty text counts as unset, and the name then comes from the path.
    const std::string name = n != nullptr && *n != '\0' ? n : mmkit::matrixName(path);
    std::printf("%s\n%s\n", bench::peerHeader().c_str(), bench::peerLine(name, m, pr).c_str());
    return 0;
  }
  bench::Result res;
  // iflag is not tested here, so a solver status that the run hands back appears in the CSV line
  // and the exit status is still 0.
  if (!bench::runBenchmark(m, opt, res, error)) {
    std::fprintf(stderr, "spmod2_bench: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  plat::finishTerminalLine();  // the solver's messages before the line
  std::printf("%s\n", bench::csvLine(mmkit::matrixName(path), m, res).c_str());
  return 0;
}
