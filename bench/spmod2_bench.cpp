// spmod2_bench: factorises and solves one Matrix Market matrix with the
// sparse LU solver and prints one CSV line of statistics and median times.
//   spmod2_bench [--u U] [--licn N] [--lirn N] [--reps R] [--messages] FILE
//   spmod2_bench --header      prints the CSV header line
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mmkit.hpp"
#include "run_benchmark.hpp"

namespace {

int usage(const char* why) {
  std::fprintf(stderr,
               "spmod2_bench: %s\n"
               "usage: spmod2_bench [--u U] [--licn N] [--lirn N] [--reps R] [--messages] FILE\n"
               "       spmod2_bench --header\n",
               why);
  return 2;
}

// A whole number from 1 to limit.
bool wholeArg(const char* s, long long limit, long long& v) {
  char* end = nullptr;
  errno = 0;
  v = std::strtoll(s, &end, 10);
  return end != s && *end == '\0' && errno == 0 && v >= 1 && v <= limit;
}

}  // namespace

int main(int argc, char** argv) {
  // options
  bench::Options opt;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    long long v = 0;
    if (a == "--header") {
      std::printf("%s\n", bench::csvHeader().c_str());
      return 0;
    } else if (a == "--messages") {
      opt.messages = true;
    } else if (a == "--u" && hasValue) {
      char* end = nullptr;
      const char* s = argv[++i];
      opt.u = std::strtof(s, &end);
      if (end == s || *end != '\0') return usage("bad value for --u");
    } else if ((a == "--licn" || a == "--lirn") && hasValue) {
      // larger than int32 is refused by the run, with its reason
      if (!wholeArg(argv[++i], 1LL << 62, v)) return usage("bad capacity");
      (a == "--licn" ? opt.licn : opt.lirn) = v;
    } else if (a == "--reps" && hasValue) {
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
  bench::Result res;
  if (!bench::runBenchmark(m, opt, res, error)) {
    std::fprintf(stderr, "spmod2_bench: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  std::printf("%s\n", bench::csvLine(mmkit::matrixName(path), m, res).c_str());
  return 0;
}
