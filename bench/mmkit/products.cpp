// Double-precision products with a Triplets matrix: A x, A^T x, the
// infinity norm and the relative residual of a solve.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "mmkit.hpp"

namespace mmkit {

std::vector<double> multiply(const Triplets& m, const std::vector<double>& x, bool transposed) {
  std::vector<double> y(static_cast<std::size_t>(m.n), 0.0);
  for (std::size_t k = 0; k < m.val.size(); ++k) {
    const std::size_t r = static_cast<std::size_t>(m.row[k] - 1);
    const std::size_t c = static_cast<std::size_t>(m.col[k] - 1);
    if (transposed)
      y[c] += static_cast<double>(m.val[k]) * x[r];
    else
      y[r] += static_cast<double>(m.val[k]) * x[c];
  }
  return y;
}

double normInf(const Triplets& m) {
  // sort the entries by (row, column) so that repeated pairs are adjacent
  std::vector<std::size_t> order(m.val.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return m.row[a] != m.row[b] ? m.row[a] < m.row[b] : m.col[a] < m.col[b];
  });

  // row sums of the magnitudes of the summed entries
  std::vector<double> rowSum(static_cast<std::size_t>(m.n), 0.0);
  for (std::size_t i = 0; i < order.size();) {
    const std::size_t k = order[i];
    double v = 0.0;
    for (; i < order.size() && m.row[order[i]] == m.row[k] && m.col[order[i]] == m.col[k]; ++i)
      v += static_cast<double>(m.val[order[i]]);
    rowSum[static_cast<std::size_t>(m.row[k] - 1)] += std::abs(v);
  }
  return rowSum.empty() ? 0.0 : *std::max_element(rowSum.begin(), rowSum.end());
}

double relResidual(const Triplets& m, const std::vector<float>& x, const std::vector<float>& b) {
  const std::vector<double> xd(x.begin(), x.end());
  const std::vector<double> ax = multiply(m, xd);
  double r = 0.0, xn = 0.0;
  for (std::size_t i = 0; i < ax.size(); ++i) {
    if (!std::isfinite(ax[i])) return std::numeric_limits<double>::quiet_NaN();
    r = std::max(r, std::abs(ax[i] - static_cast<double>(b[i])));
    xn = std::max(xn, std::abs(xd[i]));
  }
  const double denom = normInf(m) * xn;
  if (r == 0.0) return 0.0;
  return denom == 0.0 ? std::numeric_limits<double>::infinity() : r / denom;
}

}  // namespace mmkit
