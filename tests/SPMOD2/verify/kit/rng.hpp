// A seeded random source whose sequence is the same with every standard
// library (the distributions of <random> are not), and grid values that
// single precision holds exactly, so that sums of them are exact.
#pragma once

#include <cstdint>
#include <random>

namespace verify {

class Rng {
 public:
  explicit Rng(std::uint32_t seed) : gen_(seed) {}
  // A whole number in [0, n), n > 0.
  std::int32_t below(std::int32_t n) {
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(gen_()) * static_cast<std::uint64_t>(n)) >> 32);
  }
  // A whole number in [lo, hi].
  std::int32_t between(std::int32_t lo, std::int32_t hi) { return lo + below(hi - lo + 1); }
  bool coin() { return below(2) == 1; }
  // A multiple of 1/1024 with magnitude in [0.1, 1] and a random sign.
  float offValue() {
    const float v = static_cast<float>(between(103, 1024)) / 1024.0f;
    return coin() ? v : -v;
  }

 private:
  std::mt19937 gen_;
};

// x rounded to a multiple of 1/1024 (exact in single precision below 2^14).
inline float onGrid(double x) {
  return static_cast<float>(static_cast<double>(static_cast<std::int64_t>(x * 1024.0 + (x < 0 ? -0.5 : 0.5))) / 1024.0);
}

}  // namespace verify
