// The row update of BLFACT in its two forms, and the choice between them.
// a + m x u is fused on purpose: the update rounds the product and the sum
// once, while the rest of the solver, built with -ffp-contract=off, rounds
// every product and sum by itself.
#include "rowupdate.hpp"

#include <cmath>

#include "platform/fatal.hpp"
#include "scan.hpp"

// the processor's form: x86 only, and not in a build that asks for the plain
// forms
#if SPMOD2_X86 && !defined(SPMOD2_PLAIN_SCANS)
#define FUSED_INSTRUCTION 1
#else
#define FUSED_INSTRUCTION 0
#endif

namespace spmod2 {

namespace {

using int32 = std::int32_t;

template <class Fused>
[[gnu::always_inline]] inline void updateEntries(RowUpdate& r, int32 s, int32 e, float m,
                                                 Fused fused) {
  if (s > e) return;
  if (s < 1 || e > r.LICN) plat::indexFault("array", s < 1 ? s : e, r.LICN);
  float* const A = r.A;
  int32* const COLNUM = r.COLNUM;
  const int32* const COLPERM = r.COLPERM;
  const auto N = static_cast<std::uint32_t>(r.N);
  const std::int64_t LICN = r.LICN, P0 = r.P0;
  const float droptol = r.droptol;
  const bool track = r.track;
  float big = r.big;
  int32 updated = 0;
  bool small = false;
  const auto update = [&](int32 pos, int32 mark) {
    const std::int64_t up = P0 - mark;
    if (up > LICN) plat::indexFault("array", up, LICN);
    const float v = fused(m, A[up - 1], A[pos - 1]);
    A[pos - 1] = v;
    COLNUM[up - 1] = -COLNUM[up - 1];
    const float mag = std::fabs(v);
    if (track && big < mag) big = mag;
    small |= mag < droptol;
    updated += 1;
  };
  if (r.keys != nullptr && e - s + 1 > 16 * r.L) {
    // a long row and few pivot-row columns: look for them, up to the last
    // one the row holds
    for (int32 pos = s; pos <= e && updated < r.L;) {
      const int32 k = findAnyOf(COLNUM + (pos - 1), e - pos + 1, r.keys, r.L);
      if (k < 0) break;
      pos += k;
      const int32 j = COLNUM[pos - 1];
      if (static_cast<std::uint32_t>(j - 1) >= N) plat::indexFault("array", j, r.N);
      update(pos, COLPERM[j - 1]);
      pos += 1;
    }
  } else {
    for (int32 pos = s; pos <= e && updated < r.L; ++pos) {
      const int32 j = COLNUM[pos - 1];
      if (static_cast<std::uint32_t>(j - 1) >= N) plat::indexFault("array", j, r.N);
      const int32 mark = COLPERM[j - 1];
      if (mark <= 0) update(pos, mark);
    }
  }
  r.big = big;
  r.updated = updated;
  r.small = small;
}

// The two forms: the library's fma, and the processor's instruction where
// it has one; both round a x b + c once.
void updateWithLibrary(RowUpdate& r, int32 s, int32 e, float m) {
  updateEntries(r, s, e, m, [](float a, float b, float c) { return std::fma(a, b, c); });
}

#if FUSED_INSTRUCTION
__attribute__((target("fma"))) void updateWithInstruction(RowUpdate& r, int32 s, int32 e,
                                                          float m) {
  updateEntries(r, s, e, m, [](float a, float b, float c) { return __builtin_fmaf(a, b, c); });
}
#endif

using Update = void (*)(RowUpdate&, int32, int32, float);

Update chosen() {
  static const Update u = [] {
#if FUSED_INSTRUCTION
    __builtin_cpu_init();
    if (__builtin_cpu_supports("fma")) return updateWithInstruction;
#endif
    return updateWithLibrary;
  }();
  return u;
}

}  // namespace

void updateRowEntries(RowUpdate& r, int32 s, int32 e, float m) { chosen()(r, s, e, m); }

}  // namespace spmod2
