// The run scans that the factorisation uses, whichever form the processor
// selects, against plain loops: every length up to past two vector widths,
// every place of the answer, zeros, infinities and NaNs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "scan.hpp"

namespace {

using std::int32_t;

const float INF = std::numeric_limits<float>::infinity();
const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// A reproducible mixed run of n values.
std::vector<float> values(int32_t n, std::uint32_t seed) {
  // A length of 0 gives an empty vector, so the scans are also called with no elements at all.
  std::vector<float> x(static_cast<std::size_t>(n));
  std::uint32_t s = seed;
  for (float& v : x) {
    s = s * 1664525u + 1013904223u;
    const std::uint32_t r = s >> 24;
    // The top byte of s picks the kind: 0 to 19 zero, 20 to 29 NaN, 30 to 34 minus infinity, the
    // rest an ordinary number. Those are whole multiples of 1/64 from -15.625 to 15.625, exact in
    // a float, so a value can equal the threshold 3.5 (224/64) and test the boundary itself.
    v = r < 20 ? 0.0f : r < 30 ? NOT_A_NUMBER : r < 35 ? -INF : static_cast<float>(static_cast<int32_t>(s >> 8) % 2001 - 1000) / 64.0f;
  }
  return x;
}

TEST(Scans, FindTheFirstPlaceOfAValue) {
  for (int32_t n = 0; n <= 40; ++n) {
    // Place -1 stands for a value that is absent, which is also what the scans must then return;
    // it is the one case for n = 0.
    for (int32_t at = -1; at < n; ++at) {
      std::vector<int32_t> p(static_cast<std::size_t>(n));
      // The fillers run from 100 to 139 at most, so none equals 7 or the other keys 5 and 99.
      for (int32_t k = 0; k < n; ++k) p[static_cast<std::size_t>(k)] = k + 100;
      if (at >= 0) p[static_cast<std::size_t>(at)] = 7;
      if (at >= 0 && at + 1 < n) p[static_cast<std::size_t>(at) + 1] = 7;  // a second one later
      EXPECT_EQ(spmod2::findValue(p.data(), n, 7), at) << "n " << n;
      const int32_t keys[] = {5, 99, 7};
      EXPECT_EQ(spmod2::findAnyOf(p.data(), n, keys, 3), at) << "n " << n;
      // With a key count of 2 the 7 is left out, so a scan that read past the count would find it.
      EXPECT_EQ(spmod2::findAnyOf(p.data(), n, keys, 2), -1) << "n " << n;
    }
  }
}

TEST(Scans, FindTheLastPlaceNotPositiveOrNotZeroAndMakeAllPositive) {
  for (int32_t n = 0; n <= 40; ++n) {
    for (int32_t at = -1; at < n; ++at) {
      std::vector<int32_t> p(static_cast<std::size_t>(n));
      for (int32_t k = 0; k < n; ++k) p[static_cast<std::size_t>(k)] = k % 3 == 0 ? -(k + 1) : k + 1;
      // Everything above the answer becomes positive, while negatives stay below it as decoys. For
      // n = 5 and at = 2 the run ends as -1, 2, 0, 4, 5, and the scan from the end must stop at 2.
      for (int32_t k = at + 1; k < n; ++k) p[static_cast<std::size_t>(k)] = k + 1;
      if (at >= 0) p[static_cast<std::size_t>(at)] = at % 2 == 0 ? 0 : -5;
      EXPECT_EQ(spmod2::lastNotPositive(p.data(), n), at) << "n " << n;
      // the last place not zero, after a run of zeros above it
      std::vector<int32_t> z = p;
      for (int32_t k = at + 1; k < n; ++k) z[static_cast<std::size_t>(k)] = 0;
      if (at >= 0) z[static_cast<std::size_t>(at)] = at % 2 == 0 ? 3 : -5;
      EXPECT_EQ(spmod2::lastNonZero(z.data(), n), at) << "n " << n;
      std::vector<int32_t> q = p;
      // Works on a copy, because p supplies the expected magnitudes.
      spmod2::makePositive(q.data(), n);
      for (int32_t k = 0; k < n; ++k) EXPECT_EQ(q[static_cast<std::size_t>(k)], std::abs(p[static_cast<std::size_t>(k)]));
    }
  }
}

TEST(Scans, LargestMagnitudeAndPlacesAboveAThreshold) {
  for (int32_t n = 0; n <= 70; ++n) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      // The multiplier exceeds the greatest length, so no two pairs of length and seed start from
      // the same state.
      const std::vector<float> x = values(n, seed * 7919u + static_cast<std::uint32_t>(n));
      // NaNs passed over
      float max = 0.0f;
      for (const float v : x)
        if (std::fabs(v) > max) max = std::fabs(v);
      // Exact equality holds because the result is the magnitude of one element, with no
      // arithmetic that could round.
      EXPECT_EQ(spmod2::largestMagnitude(x.data(), n), max) << "n " << n;
      for (const float thr : {0.0f, 3.5f, INF, NOT_A_NUMBER}) {
        std::vector<int32_t> want;
        for (int32_t k = 0; k < n; ++k) {
          const float a = std::fabs(x[static_cast<std::size_t>(k)]);
          // Written as a negated <= so that a NaN on either side counts as above: with an infinite
          // threshold only the NaNs remain, with a NaN threshold every nonzero place does. Zeros
          // are dropped in both cases.
          if (!(a <= thr) && a != 0.0f) want.push_back(k);
        }
        for (const int32_t room : {0, 3, 30}) {
          std::vector<int32_t> got(static_cast<std::size_t>(room) + 1, -9);
          const int32_t count = spmod2::placesAbove(x.data(), n, thr, got.data(), room);
          // Exactly room places still fit; one more turns the count into -1.
          if (static_cast<int32_t>(want.size()) > room) {
            EXPECT_EQ(count, -1) << "n " << n << " room " << room;
          } else {
            // Stops here on a wrong count, since a negative one would become a huge size in the
            // resize below.
            ASSERT_EQ(count, static_cast<int32_t>(want.size())) << "n " << n << " room " << room;
            got.resize(static_cast<std::size_t>(count));
            EXPECT_EQ(got, want) << "n " << n;
          }
        }
      }
    }
  }
}

}  // namespace
