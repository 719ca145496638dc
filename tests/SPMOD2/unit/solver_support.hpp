// Fixtures for the solver tests: a fresh solver state, a matrix handed to
// LUFACT with arrays of chosen capacities, a reproducible random matrix and
// products with the matrix in double precision.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "spmod2/internal.hpp"

namespace solvertest {

using spmod2::int32;

struct Entry {
  int32 row;
  int32 col;
  float val;
};

// Every test starts from the initial solver state.
class SolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spmod2::LUSTATE() = spmod2::LUState{};
    spmod2::BLSTATE() = spmod2::BLState{};
  }
};

// The arrays of one LUFACT call and what it left in them.
struct Factorised {
  int32 N;
  int32 NZ;
  int32 LICN;
  int32 LIRN;
  std::vector<float> A;
  std::vector<int32> IRN;
  std::vector<int32> COLNUM;
  std::vector<int32> KEEPLU;
  std::vector<int32> LUWORK;
  std::vector<float> W;
  int32 IFLAG = 99;
  std::string shown;  // what the terminal showed

  Factorised(int32 n, const std::vector<Entry>& entries, int32 licn, int32 lirn);
  void factor(float U = 0.1f);
  // column c (1..5) of KEEPLU
  std::vector<int32> keep(int32 c) const;
  // A and COLNUM from position 1 to DIAGEND
  std::vector<float> values() const;
  std::vector<int32> columns() const;
  std::vector<float> solve(std::vector<float> rhs, int32 mode);
};

// A square matrix of order n with the diagonal and perRow-1 more entries in
// every row, values in [-4, 4] (never 0), the same for the same seed.
std::vector<Entry> randomMatrix(int32 n, int32 perRow, std::uint32_t seed);

// A x (or A' x) in double precision, duplicates summed.
std::vector<double> times(int32 n, const std::vector<Entry>& m, const std::vector<float>& x,
                          bool transposed);

// ||b - A x|| / (||A|| ||x||) in the infinity norm, in double precision.
double relResidual(int32 n, const std::vector<Entry>& m, const std::vector<float>& x,
                   const std::vector<float>& b, bool transposed);

std::string blanks(int count);

// A number as a test name: -0.2 gives Minus0_2, 32768 gives 32768.
std::string numberName(float v);

}  // namespace solvertest
