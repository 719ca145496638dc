// The main check of a factorisation: its factors rebuild the matrix, and
// its solutions of A x = b and A^T x = b agree with dense elimination.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "mmkit.hpp"
#include "solver_call.hpp"

namespace verify {

// m is the matrix f should have factorised (duplicates merged) with the
// threshold u; each mode is a SOLVEMODE, with a random right-hand side drawn
// from seed.
void expectSolvesLikeDense(const mmkit::Triplets& m, Factorisation& f, float u, std::uint32_t seed,
                           std::initializer_list<int32> modes = {1, 2});

}  // namespace verify
