/*
 * Carries one matrix through the solver: the constructor loads the entries into the arrays,
 * factor() runs LUFACT on them and captures the terminal output, and solve() uses the resulting
 * factors. How far the factors reach is read from the solver's shared state, not from the object,
 * so values() and columns() depend on the latest factorisation. The free functions supply seeded
 * matrices and judge solutions in double precision, independently of the solver.
 */
#include "solver_support.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "terminal.hpp"

namespace solvertest {

// A, COLNUM and IRN are made long enough for all entries even when licn or lirn is smaller, while
// LUFACT is still told the small capacity. The work arrays start from fixed fills, so cells that
// the solver leaves alone compare equal between runs.
Factorised::Factorised(int32 n, const std::vector<Entry>& entries, int32 licn, int32 lirn)
    : N(n),
      NZ(static_cast<int32>(entries.size())),
      LICN(licn),
      LIRN(lirn),
      A(std::max<std::size_t>({static_cast<std::size_t>(std::max(licn, 1)), entries.size()})),
      IRN(std::max<std::size_t>({static_cast<std::size_t>(std::max(lirn, 1)), entries.size()})),
      COLNUM(A.size()),
      KEEPLU(static_cast<std::size_t>(5 * std::max(n, 1)), -77),
      LUWORK(static_cast<std::size_t>(8 * std::max(n, 1)), -77),
      W(static_cast<std::size_t>(std::max(n, 1)), -7.0f) {
  for (std::size_t k = 0; k < entries.size(); ++k) {
    A.at(k) = entries[k].val;
    IRN.at(k) = entries[k].row;
    COLNUM.at(k) = entries[k].col;
  }
}

// Only the constructor loads the entries, so a second call would start from whatever the first
// left in the arrays.
void Factorised::factor(float U) {
  testsupport::FakeTerminal term;
  spmod2::LUFACT(N, NZ, A, LICN, IRN, LIRN, COLNUM, U, KEEPLU, LUWORK, W, IFLAG);
  shown = term.output();
}

std::vector<int32> Factorised::keep(int32 c) const {
  // Columns lie one after another, N long: with N = 20, column 3 covers indices 40 to 59.
  const auto first = KEEPLU.begin() + static_cast<std::ptrdiff_t>(c - 1) * N;
  return {first, first + N};
}

std::vector<float> Factorised::values() const {
  // DIAGEND must still be that of this matrix, or of one with equally long factors.
  return {A.begin(), A.begin() + spmod2::LUSTATE().DIAGEND};
}

std::vector<int32> Factorised::columns() const {
  return {COLNUM.begin(), COLNUM.begin() + spmod2::LUSTATE().DIAGEND};
}

std::vector<float> Factorised::solve(std::vector<float> rhs, int32 mode) {
  spmod2::LUSOLV(N, A, LICN, COLNUM, KEEPLU, rhs, W, mode);
  return rhs;
}

std::vector<Entry> randomMatrix(int32 n, int32 perRow, std::uint32_t seed) {
  std::uint32_t s = seed;
  const auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
  };
  std::vector<Entry> m;
  for (int32 i = 1; i <= n; ++i) {
    std::vector<int32> cols{i};
    // Needs perRow <= n, since a row has only n distinct columns and the loop would not end
    // otherwise.
    while (static_cast<int32>(cols.size()) < perRow) {
      const auto c = static_cast<int32>(next() % static_cast<std::uint32_t>(n)) + 1;
      if (std::find(cols.begin(), cols.end(), c) == cols.end()) cols.push_back(c);
    }
    for (int32 c : cols) {
      float v = static_cast<float>(static_cast<int32>(next() % 2001) - 1000) / 250.0f;
      if (v == 0.0f) v = 1.0f;
      m.push_back({i, c, v});
    }
  }
  return m;
}

std::vector<double> times(int32 n, const std::vector<Entry>& m, const std::vector<float>& x,
                          bool transposed) {
  std::vector<double> y(static_cast<std::size_t>(n), 0.0);
  for (const Entry& e : m) {
    const int32 out = transposed ? e.col : e.row;
    const int32 in = transposed ? e.row : e.col;
    // The product of two floats is exact in double, so only the summing rounds.
    y[static_cast<std::size_t>(out - 1)] += double{e.val} * x[static_cast<std::size_t>(in - 1)];
  }
  return y;
}

double relResidual(int32 n, const std::vector<Entry>& m, const std::vector<float>& x,
                   const std::vector<float>& b, bool transposed) {
  const std::vector<double> ax = times(n, m, x, transposed);
  // Sums of magnitudes by row, or by column for the transpose, whose rows those are; the largest
  // is the infinity norm. The quotient below needs n of at least 1 and a nonzero x.
  std::vector<double> rowSums(static_cast<std::size_t>(n), 0.0);
  for (const Entry& e : m)
    rowSums[static_cast<std::size_t>((transposed ? e.col : e.row) - 1)] += std::fabs(e.val);
  double worst = 0.0;
  double xmax = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    worst = std::max(worst, std::fabs(double{b[i]} - ax[i]));
    xmax = std::max(xmax, std::fabs(double{x[i]}));
  }
  return worst / (*std::max_element(rowSums.begin(), rowSums.end()) * xmax);
}

std::string blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

std::string numberName(float v) {
  std::ostringstream s;
  s << std::fabs(v);
  std::string name = s.str();
  std::replace(name.begin(), name.end(), '.', '_');
  // The sign becomes a word because test names allow only letters, digits and underscores.
  return (v < 0.0f ? "Minus" : "") + name;
}

}  // namespace solvertest
