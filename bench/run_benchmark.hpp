// One benchmark run of the sparse LU solver on a matrix: factorise (retrying
// with larger storage when a call runs short), solve for b = A times ones,
// time both several times and check the residual.
#pragma once

#include <cstdint>
#include <string>

#include "mmkit.hpp"

namespace bench {

using int32 = std::int32_t;

struct Options {
  float u = 0.1f;           // relative pivot threshold
  std::int64_t licn = 0;    // capacity of A and COLNUM; 0: licnFactor * NZ
  std::int64_t lirn = 0;    // capacity of IRN; 0: lirnFactor * NZ
  double licnFactor = 5.0;  // starting LICN per entry
  double lirnFactor = 3.0;  // starting LIRN per entry
  double grow = 2.0;        // growth of a capacity that ran short (> 1)
  int32 reps = 5;           // timed repetitions of factorisation and solve
  bool messages = false;    // let the solver print its messages
};

struct Result {
  int32 iflag = 0;
  int32 structrank = 0, numblocks = 0, maxblock = 0;
  int32 diagend = 0, irncp = 0, icncp = 0, minlirn = 0, minlicn = 0;
  int32 licn = 0, lirn = 0;  // capacities of the final call
  double factorS = 0.0;      // median factorisation time, seconds
  double solveS = 0.0;       // median solve time, seconds (NaN if not solved)
  double relResidual = 0.0;  // ||Ax-b|| / (||A|| ||x||) (NaN if not solved)
};

// Runs the benchmark on m. False, with the reason in error, when the
// storage it needs cannot be expressed in 32-bit integers.
bool runBenchmark(const mmkit::Triplets& m, const Options& opt, Result& res, std::string& error);

// The CSV header line and the CSV line of one result (no line ending).
std::string csvHeader();
std::string csvLine(const std::string& name, const mmkit::Triplets& m, const Result& res);

}  // namespace bench
