// Rebuilding P A Q from the factor layout: the off-diagonal part by row
// position, then row k of each block as U_k minus the stored multipliers
// (which carry the reversed sign) times the U rows of their steps.
#include "factors.hpp"

#include <cmath>
#include <map>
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

  // the permuted input, duplicates summed
  std::vector<std::map<int32, double>> given(n + 1), rebuilt(n + 1), bound(n + 1), slack(n + 1);
  for (int32 k = 0; k < m.nz(); ++k) given[rowPos[m.row[k]]][colPos[m.col[k]]] += m.val[k];

  // off-diagonal part: OFFLEN entries per row position, columns in earlier blocks
  int32 p = 1;
  if (keep(5, 1) != -1) {
    for (int32 i = 1; i <= n; ++i)
      for (int32 e = 0; e < keep(5, i); ++e, ++p) {
        if (p >= diagStart) return fail(at("off-diagonal part overruns DIAGSTART", i));
        const int32 c = f.colnum[p - 1];
        if (c < 1 || c >= blockFirst[i]) return fail(at("off-diagonal entry not left of its block", i));
        rebuilt[i][c] += f.a[p - 1];
        bound[i][c] += std::abs(f.a[p - 1]);
      }
  }
  if (p != diagStart) return fail("off-diagonal lengths do not add up to DIAGSTART - 1");

  // factor area: multipliers (earlier steps of the block), pivot, U entries (later positions)
  std::vector<int32> uStart(n + 1, 0);
  for (int32 i = 1; i <= n; ++i) {
    const int32 len = rowlen(i), nl = lrowlen(i);
    if (nl < 0 || len < nl + 1 || p + len - 1 > diagEnd) return fail(at("bad ROWLEN / LROWLEN", i));
    for (int32 e = 0; e < len; ++e) {
      const int32 c = f.colnum[p + e - 1];
      const bool ok = e < nl ? (c >= blockFirst[i] && c < i) : e == nl ? c == i : (c > i && blockFirst[c] == blockFirst[i]);
      if (!ok) return fail(at("factor entry in a wrong column position", i));
    }
    uStart[i] = p + nl;
    // row i = U_i - sum of stored multiplier times U row of its step
    auto addRow = [&](int32 j, double s) {
      for (int32 q = uStart[j]; q < uStart[j] + rowlen(j) - lrowlen(j); ++q) {
        const int32 c = f.colnum[q - 1];
        rebuilt[i][c] += s * f.a[q - 1];
        bound[i][c] += std::abs(s * f.a[q - 1]);
        if (j != i) slack[i][c] += 0x1p-149 * std::abs(f.a[q - 1]);  // a subnormal multiplier's rounding
      }
    };
    addRow(i, 1.0);
    for (int32 e = 0; e < nl; ++e) addRow(f.colnum[p + e - 1], -static_cast<double>(f.a[p + e - 1]));
    p += len;
  }
  if (p != diagEnd + 1) return fail("row lengths do not add up to DIAGEND");

  // compare entry by entry; norms of the bound
  std::vector<double> colSum(n + 1, 0.0);
  for (int32 i = 1; i <= n; ++i) {
    // one rounding per step and one for the multiplier, relative to the bound,
    // or absolute in the subnormal range
    const double tol = 2.0 * (lrowlen(i) + 1) * kSingleRoundoff, tiny = (lrowlen(i) + 1) * 0x1p-149;
    for (const auto& [c, v] : given[i])
      if (rebuilt[i].find(c) == rebuilt[i].end() && v != 0.0) return fail(at("given entry missing from the factors", i));
    double rowSum = 0.0;
    for (const auto& [c, v] : rebuilt[i]) {
      const auto g = given[i].find(c);
      const double want = g == given[i].end() ? 0.0 : g->second;
      const double b = bound[i][c];
      if (std::abs(v - want) > tol * b + tiny + slack[i][c]) {
        std::ostringstream s;
        s << "entry (" << i << ", " << c << ") rebuilt as " << v << " instead of " << want << " (bound " << b << ")";
        return fail(s.str());
      }
      rowSum += b;
      colSum[c] += b;
    }
    norms.inf = std::max(norms.inf, rowSum);
  }
  for (int32 c = 1; c <= n; ++c) norms.one = std::max(norms.one, colSum[c]);
  return ::testing::AssertionSuccess();
}

}  // namespace verify
