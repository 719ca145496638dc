// Calls of the solver on a Triplets matrix with arrays of exactly the
// capacities given, so that any access past them is caught, and a guard
// that silences the solver's messages and restores LUSTATE afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "mmkit.hpp"
#include "spmod2/spmod2.hpp"

namespace verify {

using int32 = std::int32_t;

// While it lives: ERRUNIT = WARNUNIT = 0; on destruction LUSTATE is restored.
class SolverStateGuard {
 public:
  SolverStateGuard() : saved_(spmod2::LUSTATE()) { spmod2::LUSTATE().ERRUNIT = spmod2::LUSTATE().WARNUNIT = 0; }
  ~SolverStateGuard() { spmod2::LUSTATE() = saved_; }
  SolverStateGuard(const SolverStateGuard&) = delete;
  SolverStateGuard& operator=(const SolverStateGuard&) = delete;

 private:
  spmod2::LUState saved_;
};

// Everything one LUFACT call leaves.
struct Factorisation {
  int32 n = 0, licn = 0, lirn = 0;
  int32 iflag = 0;
  std::vector<float> a, w;                      // A (LICN), W (N)
  std::vector<int32> colnum, irn, keeplu, luwork;  // COLNUM (LICN), IRN (LIRN), N x 5, N x 8
  spmod2::LUState state;                        // LUSTATE just after the call
};

// LUFACT on m with the given capacities and threshold.
Factorisation factorise(const mmkit::Triplets& m, int32 licn, int32 lirn, float u = 0.1f);

// LUFACT with room for complete fill-in (n^2 factor entries); small n only.
Factorisation factoriseAmple(const mmkit::Triplets& m, float u = 0.1f);

// LUFACT from 5 NZ and 3 NZ, enlarged from MINLICN / MINLIRN while a call runs short.
Factorisation factoriseGrowing(const mmkit::Triplets& m, float u = 0.1f);

// LUSOLV with the factors for b (mode 1: A x = b, other: A^T x = b); expects
// KEEPLU unchanged by the solve.
std::vector<float> solve(Factorisation& f, const std::vector<float>& b, int32 mode);

}  // namespace verify
