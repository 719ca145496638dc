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

// Allowed relative error (infinity norm) of a solve with a matrix of the
// given condition number. The factors and the solve round every operation to
// single precision, and the generated rows are short with bounded growth, so
// the backward error stays a small multiple of the unit roundoff; the
// forward error is at most the condition number times that. The factor 64
// covers that multiple with a margin.
inline double solveTolerance(double cond) { return 64.0 * kSingleRoundoff * cond; }

// ||x - ref|| / ||ref||, infinity norms.
inline double relErrorInf(const std::vector<float>& x, const std::vector<double>& ref) {
  double e = 0.0, r = 0.0;
  for (std::size_t i = 0; i < ref.size(); ++i) {
    const double d = std::abs(static_cast<double>(x[i]) - ref[i]);
    if (!(d <= e)) e = d;  // NaN wins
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
