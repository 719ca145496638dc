// Accuracy of a single-precision solve measured against the dense
// double-precision reference.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mmkit.hpp"
#include "rng.hpp"

namespace verify {

// Unit roundoff of single precision.
inline constexpr double kSingleRoundoff = 0x1p-24;

// Allowed relative error (infinity norm) of a single-precision solve with
// factors whose || |off| + |L||U| || is growth times ||A||: the backward error
// of elimination and substitution is a small multiple of the unit roundoff
// times that growth, and the forward error at most the condition number
// times the backward error. The generated matrices keep the condition number
// small; the factor 8 covers the small multiple with a margin.
inline double solveTolerance(double cond, double growth) { return 8.0 * kSingleRoundoff * cond * std::max(growth, 1.0); }

// ||x - ref|| / ||ref||, infinity norms.
inline double relErrorInf(const std::vector<float>& x, const std::vector<double>& ref) {
  double e = 0.0, r = 0.0;
  for (std::size_t i = 0; i < ref.size(); ++i) {
    const double d = std::abs(static_cast<double>(x[i]) - ref[i]);
    if (std::isnan(d)) return d;
    e = std::max(e, d);
    r = std::max(r, std::abs(ref[i]));
  }
  return r == 0.0 ? e : e / r;
}

// A right-hand side b = A x (or A^T x) for a random x with entries in
// [-1, 1], rounded to single precision.
inline std::vector<float> randomRhs(const mmkit::Triplets& m, std::uint32_t seed, bool transposed) {
  Rng rng(seed);
  std::vector<double> x(static_cast<std::size_t>(m.n));
  for (double& v : x) v = rng.between(-1024, 1024) / 1024.0;
  const std::vector<double> b = mmkit::multiply(m, x, transposed);
  return {b.begin(), b.end()};
}

}  // namespace verify
