// LUFACT and LUSOLV on vectors sized to the capacities passed.
#include "solver_call.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace verify {

namespace status = spmod2::status;

Factorisation factorise(const mmkit::Triplets& m, int32 licn, int32 lirn, float u) {
  // the caller's arrays, entries in positions 1 to NZ
  Factorisation f;
  f.n = m.n;
  f.licn = licn;
  f.lirn = lirn;
  f.a.assign(static_cast<std::size_t>(licn), 0.0f);
  f.colnum.assign(static_cast<std::size_t>(licn), 0);
  f.irn.assign(static_cast<std::size_t>(lirn), 0);
  f.keeplu.assign(static_cast<std::size_t>(5 * m.n), 0);
  f.luwork.assign(static_cast<std::size_t>(8 * m.n), 0);
  f.w.assign(static_cast<std::size_t>(m.n), 0.0f);
  // The copy stops at the smaller capacity, so a deliberately short call stays inside the vectors
  // while LUFACT still gets the full NZ: with NZ 10, licn 8 and lirn 6, six entries are copied.
  const std::size_t nz = std::min<std::size_t>(m.val.size(), static_cast<std::size_t>(std::min(licn, lirn)));
  std::copy_n(m.val.begin(), nz, f.a.begin());
  std::copy_n(m.col.begin(), nz, f.colnum.begin());
  std::copy_n(m.row.begin(), nz, f.irn.begin());

  spmod2::LUFACT(m.n, m.nz(), f.a, licn, f.irn, lirn, f.colnum, u, f.keeplu, f.luwork, f.w, f.iflag);
  // LUSTATE is shared by all calls, so it is copied at once; factoriseGrowing reads its minimum
  // sizes from this copy.
  f.state = spmod2::LUSTATE();
  return f;
}

Factorisation factoriseAmple(const mmkit::Triplets& m, float u) {
  // For n = 3 and NZ = 7 this gives 7 + 9 + 16 = 32 positions.
  const int32 room = m.nz() + m.n * m.n + 16;  // small orders only
  return factorise(m, room, room, u);
}

Factorisation factoriseGrowing(const mmkit::Triplets& m, float u) {
  int32 licn = 5 * m.nz(), lirn = 3 * m.nz();
  for (int attempt = 0;; ++attempt) {
    Factorisation f = factorise(m, licn, lirn, u);
    // After eleven calls the last result is returned even if still short of room, so callers must
    // check iflag.
    if (!status::shortOfRoom(f.iflag) || attempt == 10) return f;
    // Doubling guarantees growth even when MINLICN is no larger than the current capacity.
    if (f.iflag != status::LIRN_TOO_SMALL) licn = std::max(2 * licn, f.state.MINLICN);
    if (f.iflag == status::LIRN_TOO_SMALL || f.iflag == status::LIRN_AND_LICN_TOO_SMALL)
      lirn = std::max(2 * lirn, f.state.MINLIRN);
  }
}

std::vector<float> solve(Factorisation& f, const std::vector<float>& b, int32 mode) {
  // LUSOLV overwrites the right-hand side with the solution, hence the copy of b.
  std::vector<float> x = b;
  const std::vector<int32> before = f.keeplu;
  spmod2::LUSOLV(f.n, f.a, f.licn, f.colnum, f.keeplu, x, f.w, mode);
  EXPECT_EQ(f.keeplu, before) << "LUSOLV changed KEEPLU";
  return x;
}

}  // namespace verify
