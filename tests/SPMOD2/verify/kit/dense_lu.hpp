// Dense Gaussian elimination with partial pivoting in double precision: the
// reference solution of A x = b and A^T x = b, and the condition number.
#pragma once

#include <vector>

#include "mmkit.hpp"

namespace verify {

class DenseLU {
 public:
  // Factorises A (or A^T), repeated entries summed.
  explicit DenseLU(const mmkit::Triplets& m, bool transposed = false);

  // True when a pivot was exactly zero.
  bool singular() const { return singular_; }
  // The solution of the factorised system for b.
  std::vector<double> solve(std::vector<double> b) const;
  // ||M||_inf ||M^-1||_inf of the factorised matrix M, its inverse formed column by column.
  double condInf() const;

 private:
  int n_;
  std::vector<double> lu_;   // row-major; L below the diagonal (unit), U on and above
  std::vector<int> perm_;    // perm_[k]: original row at position k
  double norm_ = 0.0;        // ||M||_inf
  bool singular_ = false;
  double& at(int i, int j) { return lu_[static_cast<std::size_t>(i) * n_ + j]; }
  double at(int i, int j) const { return lu_[static_cast<std::size_t>(i) * n_ + j]; }
};

}  // namespace verify
