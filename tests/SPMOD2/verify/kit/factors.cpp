// Rebuilding P A Q from the factor layout: the off-diagonal part by row
// position, then row k of each block as U_k minus the stored multipliers
// (which carry the reversed sign) times the U rows of their steps.
#include "factors.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "accuracy.hpp"

namespace verify {
namespace {

::testing::AssertionResult fail(const std::string& what) { return ::testing::AssertionFailure() << what; }

std::string at(const char* what, int32 i) {
  std::ostringstream s;
  s << what << " at row position " << i;
  return s.str();
}

}  // namespace

::testing::AssertionResult reproducesMatrix(const mmkit::Triplets& m, const Factorisation& f, FactorNorms& norms) {
  const int32 n = m.n;
  auto keep = [&](int32 col, int32 i) { return f.keeplu[static_cast<std::size_t>((col - 1) * n + i - 1)]; };
  auto rowlen = [&](int32 i) { return keep(1, i); };
  auto lrowlen = [&](int32 i) { return keep(4, i); };
  const int32 diagStart = f.state.DIAGSTART, diagEnd = f.state.DIAGEND;
  if (diagStart < 1 || diagEnd < diagStart - 1 || diagEnd > f.licn) return fail("DIAGSTART / DIAGEND out of place");

  // positions of the input rows and columns, first position of each block
  std::vector<int32> rowPos(n + 1, 0), colPos(n + 1, 0), blockFirst(n + 1, 0);
  for (int32 i = 1, first = 1; i <= n; ++i) {
    const int32 r = std::abs(keep(2, i)), c = std::abs(keep(3, i));
    if (r < 1 || r > n || rowPos[r] != 0 || c < 1 || c > n || colPos[c] != 0) return fail(at("not a permutation", i));
    if (keep(3, i) < 0) return fail(at("singular position", i));
    rowPos[r] = i;
    colPos[c] = i;
    blockFirst[i] = first;
    if (keep(2, i) < 0) first = i + 1;
  }

  // the permuted input by row position (repeated pairs add up below)
  std::vector<std::vector<std::pair<int32, double>>> given(n + 1);
  for (int32 k = 0; k < m.nz(); ++k) given[rowPos[m.row[k]]].push_back({colPos[m.col[k]], m.val[k]});

  // off-diagonal part: OFFLEN entries per row position, columns in earlier blocks
  std::vector<int32> offStart(n + 2, 1);
  int32 p = 1;
  for (int32 i = 1; i <= n; ++i) {
    offStart[i] = p;
    for (int32 e = 0; keep(5, 1) != -1 && e < keep(5, i); ++e, ++p) {
      if (p >= diagStart) return fail(at("off-diagonal part overruns DIAGSTART", i));
      const int32 c = f.colnum[p - 1];
      if (c < 1 || c >= blockFirst[i]) return fail(at("off-diagonal entry not left of its block", i));
    }
  }
  offStart[n + 1] = p;
  if (p != diagStart) return fail("off-diagonal lengths do not add up to DIAGSTART - 1");

  // factor area: multipliers (earlier steps of the block), pivot, U entries (later positions)
  std::vector<int32> rowStart(n + 1, 0);
  for (int32 i = 1; i <= n; ++i) {
    const int32 len = rowlen(i), nl = lrowlen(i);
    if (nl < 0 || len < nl + 1 || p + len - 1 > diagEnd) return fail(at("bad ROWLEN / LROWLEN", i));
    for (int32 e = 0; e < len; ++e) {
      const int32 c = f.colnum[p + e - 1];
      const bool ok = e < nl ? (c >= blockFirst[i] && c < i) : e == nl ? c == i : (c > i && blockFirst[c] == blockFirst[i]);
      if (!ok) return fail(at("factor entry in a wrong column position", i));
    }
    rowStart[i] = p;
    p += len;
  }
  if (p != diagEnd + 1) return fail("row lengths do not add up to DIAGEND");

  // row by row: rebuilt = off-diagonal + U_i - sum of stored multiplier times U row
  // of its step; bound = the same with magnitudes; slack for subnormal multipliers
  std::vector<double> rebuilt(n + 1, 0.0), bound(n + 1, 0.0), slack(n + 1, 0.0), want(n + 1, 0.0), colSum(n + 1, 0.0);
  std::vector<char> used(n + 1, 0);
  std::vector<int32> touched;
  auto add = [&](int32 c, double v, double b, double sl) {
    if (!used[c]) touched.push_back(c);
    used[c] = 1;
    rebuilt[c] += v;
    bound[c] += b;
    slack[c] += sl;
  };
  for (int32 i = 1; i <= n; ++i) {
    for (int32 q = offStart[i]; q < offStart[i + 1]; ++q) add(f.colnum[q - 1], f.a[q - 1], std::abs(f.a[q - 1]), 0.0);
    auto addRow = [&](int32 j, double s) {
      for (int32 q = rowStart[j] + lrowlen(j); q < rowStart[j] + rowlen(j); ++q)
        add(f.colnum[q - 1], s * f.a[q - 1], std::abs(s * f.a[q - 1]), j == i ? 0.0 : 0x1p-149 * std::abs(f.a[q - 1]));
    };
    addRow(i, 1.0);
    for (int32 q = rowStart[i]; q < rowStart[i] + lrowlen(i); ++q) addRow(f.colnum[q - 1], -static_cast<double>(f.a[q - 1]));

    // compare: one rounding per step and one for the multiplier, relative to
    // the bound, or absolute in the subnormal range
    const double tol = 2.0 * (lrowlen(i) + 1) * kSingleRoundoff, tiny = (lrowlen(i) + 1) * 0x1p-149;
    for (const auto& [c, v] : given[i]) {
      if (!used[c] && v != 0.0) return fail(at("given entry missing from the factors", i));
      want[c] += v;
    }
    double rowSum = 0.0;
    for (int32 c : touched) {
      if (std::abs(rebuilt[c] - want[c]) > tol * bound[c] + tiny + slack[c]) {
        std::ostringstream s;
        s << "entry (" << i << ", " << c << ") rebuilt as " << rebuilt[c] << " instead of " << want[c] << " (bound "
          << bound[c] << ")";
        return fail(s.str());
      }
      rowSum += bound[c];
      colSum[c] += bound[c];
      rebuilt[c] = bound[c] = slack[c] = want[c] = 0.0;
      used[c] = 0;
    }
    for (const auto& [c, v] : given[i]) want[c] = 0.0;
    touched.clear();
    norms.inf = std::max(norms.inf, rowSum);
  }
  for (int32 c = 1; c <= n; ++c) norms.one = std::max(norms.one, colSum[c]);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult pivotsPassThreshold(const Factorisation& f, float u) {
  const float limited = std::max(std::min(u, 0.9999f), 0.0f);
  const int32 n = f.n;
  int32 p = f.state.DIAGSTART;
  for (int32 i = 1; i <= n; ++i) {
    const int32 len = f.keeplu[i - 1], nl = f.keeplu[3 * n + i - 1];
    float big = 0.0f;
    for (int32 q = p + nl; q < p + len; ++q) big = std::max(big, std::abs(f.a[q - 1]));
    const float pivot = std::abs(f.a[p + nl - 1]);
    if (!(pivot > limited * big))
      return ::testing::AssertionFailure() << "pivot " << pivot << " at row position " << i << " below " << limited
                                           << " times " << big;
    p += len;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace verify
