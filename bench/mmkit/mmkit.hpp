// Sparse matrices as (value, row, column) entries, read from Matrix Market
// coordinate files, and the double-precision products that check a solve.
// Shared by the solver benchmark and the solver's verification tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mmkit {

using int32 = std::int32_t;

// A square matrix of order n as entries, 1-based, in the order given;
// repeated (row, column) pairs and explicit zeros are kept.
struct Triplets {
  int32 n = 0;
  std::vector<int32> row;
  std::vector<int32> col;
  std::vector<float> val;

  int32 nz() const { return static_cast<int32>(val.size()); }
  void add(int32 r, int32 c, float v) {
    row.push_back(r);
    col.push_back(c);
    val.push_back(v);
  }
};

// Reads a "matrix coordinate real general" (or integer) Matrix Market file;
// a name ending in .gz is read through "gzip -dc". On failure returns false
// with the reason in error.
bool readMatrixMarket(const std::string& path, Triplets& m, std::string& error);

// The file name without its folder and without .mtx / .mtx.gz.
std::string matrixName(const std::string& path);

// y = A x (transposed: y = A^T x) in double precision; repeated entries add up.
std::vector<double> multiply(const Triplets& m, const std::vector<double>& x, bool transposed = false);

// Infinity norm of A in double precision, repeated entries summed first.
double normInf(const Triplets& m);

// ||A x - b|| / (||A|| ||x||), infinity norms, in double precision
// (0 when x is zero and so is the residual).
double relResidual(const Triplets& m, const std::vector<float>& x, const std::vector<float>& b);

}  // namespace mmkit
