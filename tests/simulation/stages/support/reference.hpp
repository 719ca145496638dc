// The solutions a plan must give, from an independent dense solve in double
// precision of the model's endogenous columns, and the check of a SOLUTION
// file's columns against them to single-precision tolerance.
#pragma once

#include <vector>

#include "plan.hpp"
#include "solution_file.hpp"

namespace stagetest {

struct ReferenceColumn {
  Component key;               // (0, 0) for the cumulative column
  std::vector<double> values;  // the retained rows, in row order
};

struct Reference {
  std::vector<ReferenceColumn> individual;  // in variable and component order
  bool hasCumulative = false;
  ReferenceColumn cumulative;
  double condition = 0.0;                   // of the left-hand side, infinity norm
};

Reference reference(const Plan& plan);

// gtest failures for every column that differs from the reference by more
// than the rounding of single precision allows.
void expectSolutions(const Reference& ref, const SolutionFile& file);

}  // namespace stagetest
