// Dense LU with partial pivoting (row interchanges), textbook form.
#include "dense_lu.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace verify {

DenseLU::DenseLU(const mmkit::Triplets& m, bool transposed)
    : n_(m.n), lu_(static_cast<std::size_t>(m.n) * m.n, 0.0), perm_(m.n) {
  // the dense matrix, its norm
  for (std::size_t k = 0; k < m.val.size(); ++k) {
    const int r = m.row[k] - 1, c = m.col[k] - 1;
    (transposed ? at(c, r) : at(r, c)) += m.val[k];
  }
  // The norm has to be taken now, as elimination overwrites lu_ with the factors.
  for (int i = 0; i < n_; ++i) {
    double s = 0.0;
    for (int j = 0; j < n_; ++j) s += std::abs(at(i, j));
    norm_ = std::max(norm_, s);
  }
  std::iota(perm_.begin(), perm_.end(), 0);

  // elimination, the largest entry of each column as pivot
  for (int k = 0; k < n_; ++k) {
    int p = k;
    for (int i = k + 1; i < n_; ++i)
      if (std::abs(at(i, k)) > std::abs(at(p, k))) p = i;
    // A zero here means the whole column from row k down is zero. The step is skipped and the zero
    // stays on the diagonal, where solve would divide by it, so callers check singular() first.
    if (at(p, k) == 0.0) {
      singular_ = true;
      continue;
    }
    if (p != k) {
      // Swaps full rows, including the multipliers left of column k, so that L stays in step with
      // perm_.
      for (int j = 0; j < n_; ++j) std::swap(at(p, j), at(k, j));
      std::swap(perm_[p], perm_[k]);
    }
    for (int i = k + 1; i < n_; ++i) {
      const double l = at(i, k) / at(k, k);
      at(i, k) = l;
      if (l != 0.0)
        for (int j = k + 1; j < n_; ++j) at(i, j) -= l * at(k, j);
    }
  }
}

std::vector<double> DenseLU::solve(std::vector<double> b) const {
  std::vector<double> x(static_cast<std::size_t>(n_));
  // For rows (0, 2) and (4, 1), perm_ is {1, 0}. With b = (2, 5), x starts as (5, 2), forward
  // substitution leaves it, and back substitution gives x[1] = 2 / 2 = 1, then x[0] = (5 - 1) / 4
  // = 1.
  for (int i = 0; i < n_; ++i) x[i] = b[perm_[i]];
  for (int i = 0; i < n_; ++i)
    for (int j = 0; j < i; ++j) x[i] -= at(i, j) * x[j];
  for (int i = n_ - 1; i >= 0; --i) {
    for (int j = i + 1; j < n_; ++j) x[i] -= at(i, j) * x[j];
    x[i] /= at(i, i);
  }
  return x;
}

double DenseLU::condInf() const {
  // ||M^-1||_inf is the largest row sum of |M^-1|; accumulate it column by column
  std::vector<double> rowSum(static_cast<std::size_t>(n_), 0.0);
  for (int j = 0; j < n_; ++j) {
    std::vector<double> e(static_cast<std::size_t>(n_), 0.0);
    e[j] = 1.0;
    // Solving for unit vector j yields column j of the inverse, so the whole estimate takes n
    // solves and needs a nonsingular matrix.
    const std::vector<double> col = solve(e);
    for (int i = 0; i < n_; ++i) rowSum[i] += std::abs(col[i]);
  }
  return norm_ * (n_ > 0 ? *std::max_element(rowSum.begin(), rowSum.end()) : 0.0);
}

}  // namespace verify
