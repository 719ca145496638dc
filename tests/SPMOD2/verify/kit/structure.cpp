// Structural rank, block triangular form and its check, written plainly.
#include "structure.hpp"

#include <algorithm>
#include <cstdlib>
#include <queue>

namespace verify {
namespace {

// Columns of each row, 0-based, repeated pairs kept (they change nothing).
std::vector<std::vector<int32>> rowsOf(const mmkit::Triplets& m) {
  std::vector<std::vector<int32>> rows(static_cast<std::size_t>(m.n));
  for (int32 k = 0; k < m.nz(); ++k) rows[m.row[k] - 1].push_back(m.col[k] - 1);
  return rows;
}

// Maximum matching: colOfRow[r] = matched column or -1. Each free row
// searches breadth-first over alternating paths for a free column.
int32 maximumMatching(const std::vector<std::vector<int32>>& rows, int32 n, std::vector<int32>& colOfRow) {
  std::vector<int32> rowOfCol(static_cast<std::size_t>(n), -1);
  std::vector<int32> parentRow(static_cast<std::size_t>(n), -1);  // per column: row that reached it
  std::vector<int32> seenIn(static_cast<std::size_t>(n), -1);     // per column: search that reached it
  colOfRow.assign(static_cast<std::size_t>(n), -1);
  int32 size = 0;
  for (int32 start = 0; start < n; ++start) {
    std::queue<int32> q;
    q.push(start);
    int32 freeCol = -1;
    while (!q.empty() && freeCol < 0) {
      const int32 r = q.front();
      q.pop();
      for (int32 c : rows[r]) {
        if (seenIn[c] == start) continue;
        seenIn[c] = start;
        parentRow[c] = r;
        if (rowOfCol[c] < 0) {
          freeCol = c;
          break;
        }
        q.push(rowOfCol[c]);
      }
    }
    // flip the path back to the start row
    for (int32 c = freeCol; c >= 0;) {
      const int32 r = parentRow[c];
      const int32 next = colOfRow[r];
      rowOfCol[c] = r;
      colOfRow[r] = c;
      c = next;
    }
    if (freeCol >= 0) ++size;
  }
  return size;
}

// Vertices of g in order of finishing a depth-first search (explicit stack).
std::vector<int32> finishOrder(const std::vector<std::vector<int32>>& g) {
  const std::size_t n = g.size();
  std::vector<char> seen(n, 0);
  std::vector<int32> order;
  for (std::size_t s = 0; s < n; ++s) {
    if (seen[s]) continue;
    std::vector<std::pair<int32, std::size_t>> stack{{static_cast<int32>(s), 0}};
    seen[s] = 1;
    while (!stack.empty()) {
      auto& [v, next] = stack.back();
      if (next < g[v].size()) {
        const int32 w = g[v][next++];
        if (!seen[w]) {
          seen[w] = 1;
          stack.push_back({w, 0});
        }
      } else {
        order.push_back(v);
        stack.pop_back();
      }
    }
  }
  return order;
}

}  // namespace

BlockStructure blockStructure(const mmkit::Triplets& m) {
  BlockStructure bs;
  const std::vector<std::vector<int32>> rows = rowsOf(m);
  std::vector<int32> colOfRow;
  bs.rank = maximumMatching(rows, m.n, colOfRow);
  if (bs.rank < m.n) return bs;

  // graph on columns: matched column of row r -> every column of row r
  std::vector<std::vector<int32>> g(static_cast<std::size_t>(m.n)), rev = g;
  for (int32 r = 0; r < m.n; ++r)
    for (int32 c : rows[r]) {
      g[colOfRow[r]].push_back(c);
      rev[c].push_back(colOfRow[r]);
    }

  // components: sweep the reversed graph in decreasing finishing order
  const std::vector<int32> order = finishOrder(g);
  std::vector<char> done(static_cast<std::size_t>(m.n), 0);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (done[*it]) continue;
    int32 size = 0;
    std::vector<int32> stack{*it};
    done[*it] = 1;
    while (!stack.empty()) {
      const int32 v = stack.back();
      stack.pop_back();
      ++size;
      for (int32 w : rev[v])
        if (!done[w]) {
          done[w] = 1;
          stack.push_back(w);
        }
    }
    bs.sizes.push_back(size);
  }
  std::sort(bs.sizes.begin(), bs.sizes.end());
  bs.numBlocks = static_cast<int32>(bs.sizes.size());
  bs.maxBlock = bs.sizes.back();
  return bs;
}

::testing::AssertionResult isBlockLowerForm(const mmkit::Triplets& m, const std::vector<int32>& keeplu,
                                            std::vector<int32>& sizes) {
  const int32 n = m.n;
  if (static_cast<int32>(keeplu.size()) < 5 * n) return ::testing::AssertionFailure() << "KEEPLU too short";

  // positions of rows and columns, block of each position
  std::vector<int32> rowPos(static_cast<std::size_t>(n) + 1, 0), colPos = rowPos, block = rowPos;
  sizes.clear();
  int32 b = 1, blockFirst = 1;
  for (int32 i = 1; i <= n; ++i) {
    const int32 r = std::abs(keeplu[n + i - 1]), c = std::abs(keeplu[2 * n + i - 1]);
    if (r < 1 || r > n || rowPos[r] != 0) return ::testing::AssertionFailure() << "ROWPERM is not a permutation at " << i;
    if (c < 1 || c > n || colPos[c] != 0) return ::testing::AssertionFailure() << "COLPERM is not a permutation at " << i;
    rowPos[r] = colPos[c] = i;
    block[i] = b;
    if (keeplu[n + i - 1] < 0 || i == n) {
      if (i == n && keeplu[n + i - 1] < 0) return ::testing::AssertionFailure() << "ROWPERM(N) is negative";
      sizes.push_back(i - blockFirst + 1);
      blockFirst = i + 1;
      ++b;
    }
  }

  // no entry above the diagonal blocks
  for (int32 k = 0; k < m.nz(); ++k) {
    const int32 rb = block[rowPos[m.row[k]]], cb = block[colPos[m.col[k]]];
    if (cb > rb)
      return ::testing::AssertionFailure() << "entry (" << m.row[k] << ", " << m.col[k] << ") lies in block row "
                                           << rb << " but block column " << cb;
  }
  std::sort(sizes.begin(), sizes.end());
  return ::testing::AssertionSuccess();
}

}  // namespace verify
