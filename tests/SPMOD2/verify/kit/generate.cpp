// Random matrix generators for the verification tests.
#include "generate.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <utility>

#include "rng.hpp"

namespace verify {
namespace {

// A random permutation of 1..n.
std::vector<int32> permutation(int32 n, Rng& rng) {
  std::vector<int32> p(static_cast<std::size_t>(n));
  std::iota(p.begin(), p.end(), 1);
  for (int32 i = n - 1; i > 0; --i) std::swap(p[i], p[rng.below(i + 1)]);
  return p;
}

// The entries of m in a random order.
void shuffle(mmkit::Triplets& m, Rng& rng) {
  for (int32 i = m.nz() - 1; i > 0; --i) {
    const int32 j = rng.below(i + 1);
    std::swap(m.row[i], m.row[j]);
    std::swap(m.col[i], m.col[j]);
    std::swap(m.val[i], m.val[j]);
  }
}

}  // namespace

mmkit::Triplets blockLowerMatrix(const BlockPlan& plan) {
  Rng rng(plan.seed);
  const int32 n = std::accumulate(plan.blocks.begin(), plan.blocks.end(), 0);

  // off-diagonal pattern in block lower triangular order: cycle, extras, lower part
  std::set<std::pair<int32, int32>> pattern;
  std::vector<std::pair<int32, int32>> zeros;
  int32 first = 1;
  for (int32 size : plan.blocks) {
    const int32 last = first + size - 1;
    for (int32 i = first; i <= last; ++i) {
      if (size > 1) pattern.insert({i, i == last ? first : i + 1});
      for (int32 e = 0; e < plan.extraPerRow && size > 2; ++e) pattern.insert({i, rng.between(first, last)});
      for (int32 e = 0; e < plan.lowerPerRow && first > 1; ++e) pattern.insert({i, rng.between(1, first - 1)});
    }
    first = last + 1;
  }
  for (int32 i = 1; i <= n; ++i) pattern.erase({i, i});
  for (int32 z = 0; z < plan.explicitZeros; ++z) {
    // a new position in a block or below it: column in the row's block or earlier
    int32 r = rng.between(1, n), blockEnd = 0;
    for (int32 size : plan.blocks)
      if ((blockEnd += size) >= r) break;
    const int32 c = rng.between(1, blockEnd);
    if (c != r && pattern.insert({r, c}).second) zeros.push_back({r, c});
  }

  // values: off-diagonal on the grid, diagonal dominating its row and its column
  std::vector<double> rowOff(static_cast<std::size_t>(n) + 1, 0.0), colOff = rowOff;
  mmkit::Triplets m;
  m.n = n;
  for (const auto& [r, c] : pattern) {
    const bool zero = std::find(zeros.begin(), zeros.end(), std::make_pair(r, c)) != zeros.end();
    const float v = zero ? 0.0f : rng.offValue();
    m.add(r, c, v);
    rowOff[r] += std::abs(v);
    colOff[c] += std::abs(v);
  }
  for (int32 i = 1; i <= n; ++i) {
    const float d = onGrid(1.25 * std::max(rowOff[i], colOff[i]) + 0.5);
    m.add(i, i, rng.coin() ? d : -d);
  }

  // hide the structure: permute rows and columns, shuffle the entries
  const std::vector<int32> rp = permutation(n, rng), cp = permutation(n, rng);
  for (int32 k = 0; k < m.nz(); ++k) {
    m.row[k] = rp[m.row[k] - 1];
    m.col[k] = cp[m.col[k] - 1];
  }
  shuffle(m, rng);
  return m;
}

Split splitEntries(const mmkit::Triplets& m, int32 count, std::uint32_t seed) {
  Rng rng(seed);
  // entries to split: explicit zeros first, then others at random
  std::vector<int32> pick;
  for (int32 k = 0; k < m.nz(); ++k)
    if (m.val[k] == 0.0f) pick.push_back(k);
  std::vector<int32> rest;
  for (int32 k = 0; k < m.nz(); ++k)
    if (m.val[k] != 0.0f) rest.push_back(k);
  for (int32 i = static_cast<int32>(rest.size()) - 1; i > 0; --i) std::swap(rest[i], rest[rng.below(i + 1)]);
  pick.insert(pick.end(), rest.begin(), rest.end());
  pick.resize(static_cast<std::size_t>(std::min<int32>(count, m.nz())));

  // v becomes (v - p) in place and p as an extra entry; grid values add exactly
  Split s{m, 0};
  for (int32 k : pick) {
    const float p = rng.offValue();
    s.input.val[k] = m.val[k] - p;
    s.input.add(m.row[k], m.col[k], p);
    ++s.duplicates;
  }

  // move each extra entry to a random place
  for (int32 k = m.nz(); k < s.input.nz(); ++k) {
    const int32 j = rng.below(k + 1);
    std::swap(s.input.row[k], s.input.row[j]);
    std::swap(s.input.col[k], s.input.col[j]);
    std::swap(s.input.val[k], s.input.val[j]);
  }
  return s;
}

mmkit::Triplets randomPattern(int32 n, int32 perRow, std::uint32_t seed) {
  Rng rng(seed);
  mmkit::Triplets m;
  m.n = n;
  for (int32 i = 1; i <= n; ++i) {
    std::set<int32> cols;
    while (static_cast<int32>(cols.size()) < std::min(perRow, n)) cols.insert(rng.between(1, n));
    for (int32 c : cols) m.add(i, c, rng.offValue());
  }
  shuffle(m, rng);
  return m;
}

}  // namespace verify
