// Vector and plain forms of the scans, and the choice between them.
#include "scan.hpp"

#include <cmath>

// the vector forms: x86 only, and not in a build that asks for the plain ones
#if SPMOD2_X86 && !defined(SPMOD2_PLAIN_SCANS)
#define VECTOR_SCANS 1
#include <immintrin.h>
#else
#define VECTOR_SCANS 0
#endif

namespace spmod2 {

namespace {

using int32 = std::int32_t;

// a magnitude that passes: not at most thr (NaN passes) and not zero
bool above(float a, float thr) { return !(a <= thr) && a != 0.0f; }

// Gives the lowest place, counted from 0, and -1 for no match or an empty run; the vector forms
// keep the same contract.
int32 findPlain(const int32* p, int32 n, int32 v) {
  for (int32 k = 0; k < n; ++k)
    if (p[k] == v) return k;
  return -1;
}

// The outer loop runs over p, so the answer is the earliest place in the run whichever key it
// matches: p = {7, 4, 9} with keys {9, 4} gives 1.
int32 findAnyPlain(const int32* p, int32 n, const int32* keys, int32 nkeys) {
  for (int32 k = 0; k < n; ++k)
    for (int32 t = 0; t < nkeys; ++t)
      if (p[k] == keys[t]) return k;
  return -1;
}

// Walks down from the end, so {3, -1, 0, 5} gives 2: the 5 is passed and the 0 stops the walk. An
// empty run starts at -1 and returns it.
int32 lastNotPositivePlain(const int32* p, int32 n) {
  int32 k = n - 1;
  while (k >= 0 && p[k] > 0) --k;
  return k;
}

int32 lastNonZeroPlain(const int32* p, int32 n) {
  int32 k = n - 1;
  while (k >= 0 && p[k] == 0) --k;
  return k;
}

void positivePlain(int32* p, int32 n) {
  for (int32 k = 0; k < n; ++k) p[k] = p[k] < 0 ? -p[k] : p[k];
}

float largestPlain(const float* x, int32 n) {
  float m = 0.0f;
  for (int32 k = 0; k < n; ++k) {
    const float a = std::fabs(x[k]);
    // A NaN fails this comparison and is skipped, so the result is a number, and 0 for an empty
    // run.
    if (a > m) m = a;
  }
  return m;
}

int32 placesPlain(const float* x, int32 n, float thr, int32* places, int32 room) {
  int32 count = 0;
  for (int32 k = 0; k < n; ++k) {
    if (!above(std::fabs(x[k]), thr)) continue;
    // The test comes before the store, so exactly room hits still fit; -1 means at least one more
    // passed, with the first room places already written.
    if (count == room) return -1;
    places[count++] = k;
  }
  return count;
}

#if VECTOR_SCANS
__attribute__((target("avx2"))) int32 findAvx2(const int32* p, int32 n, int32 v) {
  const __m256i key = _mm256_set1_epi32(v);
  int32 k = 0;
  for (; k + 8 <= n; k += 8) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k));
    // One bit per lane, lane 0 lowest, so the count of trailing zeros is the first match. The zero
    // test must come first because __builtin_ctz(0) is undefined.
    const int hit = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(x, key)));
    if (hit != 0) return k + __builtin_ctz(static_cast<unsigned>(hit));
  }
  for (; k < n; ++k)
    if (p[k] == v) return k;
  return -1;
}

__attribute__((target("avx2"))) int32 findAnyAvx2(const int32* p, int32 n, const int32* keys,
                                                  int32 nkeys) {
  // Needs 1 <= nkeys <= KEYS: the array holds KEYS vectors and key[0] is read unconditionally
  // below. The loop condition updated < r.L in updateEntries rules out a call with no keys.
  __m256i key[KEYS];
  for (int32 t = 0; t < nkeys; ++t) key[t] = _mm256_set1_epi32(keys[t]);
  int32 k = 0;
  for (; k + 8 <= n; k += 8) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k));
    __m256i eq = _mm256_cmpeq_epi32(x, key[0]);
    for (int32 t = 1; t < nkeys; ++t) eq = _mm256_or_si256(eq, _mm256_cmpeq_epi32(x, key[t]));
    const int hit = _mm256_movemask_ps(_mm256_castsi256_ps(eq));
    if (hit != 0) return k + __builtin_ctz(static_cast<unsigned>(hit));
  }
  for (; k < n; ++k)
    for (int32 t = 0; t < nkeys; ++t)
      if (p[k] == keys[t]) return k;
  return -1;
}

// The largest k in 0..n-1 whose p[k] stops the walk down: not positive, or
// (nonZero) not zero; -1 when none does.
template <bool nonZero>
__attribute__((target("avx2"))) int32 lastStopAvx2(const int32* p, int32 n) {
  const __m256i zero = _mm256_setzero_si256();
  // Here k counts the elements not yet examined, so the next block is p[k - 8] to p[k - 1] and the
  // short remainder is left at the front of the run.
  int32 k = n;
  for (; k >= 8; k -= 8) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + k - 8));
    const __m256i passed = nonZero ? _mm256_cmpeq_epi32(x, zero) : _mm256_cmpgt_epi32(x, zero);
    const unsigned pass = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(passed)));
    // The inverted mask holds the lanes that stop the walk, and its highest bit is the last of
    // them. With k = 24 and pass = 0xDF the inverse is 0x20, clz is 26, and the result is 16 + 5 =
    // 21.
    if (pass != 0xFFu) return k - 8 + (31 - __builtin_clz(~pass & 0xFFu));
  }
  while (k > 0 && (nonZero ? p[k - 1] == 0 : p[k - 1] > 0)) --k;
  return k - 1;
}

int32 lastNotPositiveAvx2(const int32* p, int32 n) { return lastStopAvx2<false>(p, n); }
int32 lastNonZeroAvx2(const int32* p, int32 n) { return lastStopAvx2<true>(p, n); }

// masked loads leave the lanes past the run alone and cannot fault there
__attribute__((target("avx512f"))) int32 find512(const int32* p, int32 n, int32 v) {
  const __m512i key = _mm512_set1_epi32(v);
  int32 k = 0;
  for (; k + 16 <= n; k += 16) {
    const __mmask16 hit = _mm512_cmpeq_epi32_mask(_mm512_loadu_si512(p + k), key);
    if (hit != 0) return k + __builtin_ctz(static_cast<unsigned>(hit));
  }
  if (k < n) {
    // Between 1 and 15 elements remain, so the shift stays in range: n = 19 leaves 3 and gives the
    // mask 0b111.
    const auto tail = static_cast<__mmask16>((1u << (n - k)) - 1u);
    // The compare is masked as well as the load: the lanes past the run are loaded as zero and
    // would otherwise match when v is 0.
    const __mmask16 hit = _mm512_mask_cmpeq_epi32_mask(tail, _mm512_maskz_loadu_epi32(tail, p + k), key);
    if (hit != 0) return k + __builtin_ctz(static_cast<unsigned>(hit));
  }
  return -1;
}

__attribute__((target("avx2"))) void positiveAvx2(int32* p, int32 n) {
  int32 k = 0;
  for (; k + 8 <= n; k += 8) {
    auto* const q = reinterpret_cast<__m256i*>(p + k);
    _mm256_storeu_si256(q, _mm256_abs_epi32(_mm256_loadu_si256(q)));
  }
  for (; k < n; ++k) p[k] = p[k] < 0 ? -p[k] : p[k];
}

// max(a, m) gives m when a is NaN, so NaNs never enter the lanes; the lanes
// are then combined, all of them numbers or zero
__attribute__((target("avx2"))) float largestAvx2(const float* x, int32 n) {
  // -0.0f has only the sign bit set, so andnot with it clears the sign of each lane, as fabs does.
  const __m256 sign = _mm256_set1_ps(-0.0f);
  __m256 m = _mm256_setzero_ps();
  int32 k = 0;
  for (; k + 8 <= n; k += 8) m = _mm256_max_ps(_mm256_andnot_ps(sign, _mm256_loadu_ps(x + k)), m);
  // _mm256_store_ps requires a 32-byte aligned address, hence the alignas.
  alignas(32) float lanes[8];
  _mm256_store_ps(lanes, m);
  float best = 0.0f;
  for (const float l : lanes)
    if (l > best) best = l;
  for (; k < n; ++k) {
    const float a = std::fabs(x[k]);
    if (a > best) best = a;
  }
  return best;
}

__attribute__((target("avx2"))) int32 placesAvx2(const float* x, int32 n, float thr, int32* places,
                                                 int32 room) {
  const __m256 sign = _mm256_set1_ps(-0.0f);
  const __m256 t = _mm256_set1_ps(thr);
  const __m256 zero = _mm256_setzero_ps();
  int32 count = 0;
  int32 k = 0;
  for (; k + 8 <= n; k += 8) {
    const __m256 a = _mm256_andnot_ps(sign, _mm256_loadu_ps(x + k));
    // Lane by lane the same test as above(): both predicates are true for unordered operands, so
    // NaN passes. The zero test matters when thr is negative, since 0 would then exceed it.
    const __m256 pass = _mm256_and_ps(_mm256_cmp_ps(a, t, _CMP_NLE_UQ), _mm256_cmp_ps(a, zero, _CMP_NEQ_UQ));
    unsigned hit = static_cast<unsigned>(_mm256_movemask_ps(pass));
    while (hit != 0) {
      if (count == room) return -1;
      places[count++] = k + __builtin_ctz(hit);
      // Clears the lowest set bit, so places come out in ascending order: 0b10010 yields lane 1,
      // then lane 4.
      hit &= hit - 1;
    }
  }
  for (; k < n; ++k) {
    if (!above(std::fabs(x[k]), thr)) continue;
    if (count == room) return -1;
    places[count++] = k;
  }
  return count;
}
#endif

// One entry per scan. The forms behind an entry must agree on results, including -1 and NaN
// handling, because the processor decides which one runs.
struct Kernels {
  int32 (*find)(const int32*, int32, int32);
  int32 (*findAny)(const int32*, int32, const int32*, int32);
  int32 (*lastNotPositive)(const int32*, int32);
  int32 (*lastNonZero)(const int32*, int32);
  void (*positive)(int32*, int32);
  float (*largest)(const float*, int32);
  int32 (*places)(const float*, int32, float, int32*, int32);
};

const Kernels& kernels() {
  // A function-local static: the processor is queried on the first call only, and concurrent first
  // calls wait for that initialisation.
  static const Kernels k = [] {
#if VECTOR_SCANS
    __builtin_cpu_init();
    // Tested before avx2 because the first match wins; only find has a 512-bit form, and the other
    // entries reuse the AVX2 ones.
    if (__builtin_cpu_supports("avx512f"))
      return Kernels{find512, findAnyAvx2, lastNotPositiveAvx2, lastNonZeroAvx2, positiveAvx2, largestAvx2, placesAvx2};
    if (__builtin_cpu_supports("avx2")) return Kernels{findAvx2, findAnyAvx2, lastNotPositiveAvx2, lastNonZeroAvx2, positiveAvx2, largestAvx2, placesAvx2};
#endif
    // the plain forms: on any processor, and in a test build (SPMOD2_PLAIN_SCANS)
    return Kernels{findPlain, findAnyPlain, lastNotPositivePlain, lastNonZeroPlain, positivePlain, largestPlain, placesPlain};
  }();
  return k;
}

}  // namespace

// Short runs are scanned here; the chosen kernel takes the long ones.
constexpr int32 SHORT = 16;

int32 findValue(const int32* p, int32 n, int32 v) { return kernels().find(p, n, v); }

// No short-run branch here: updateEntries calls it first on rows longer than 16 entries per key,
// then again on what remains after each hit.
int32 findAnyOf(const int32* p, int32 n, const int32* keys, int32 nkeys) {
  return kernels().findAny(p, n, keys, nkeys);
}

int32 lastNotPositive(const int32* p, int32 n) {
  // Short runs, empty ones included, avoid both the static's guard check and the indirect call.
  if (n <= SHORT) return lastNotPositivePlain(p, n);
  return kernels().lastNotPositive(p, n);
}

int32 lastNonZero(const int32* p, int32 n) {
  if (n <= SHORT) return lastNonZeroPlain(p, n);
  return kernels().lastNonZero(p, n);
}

void makePositive(int32* p, int32 n) {
  if (n <= SHORT) {
    positivePlain(p, n);
  } else {
    kernels().positive(p, n);
  }
}

float largestMagnitude(const float* x, int32 n) {
  if (n <= SHORT) return largestPlain(x, n);
  return kernels().largest(x, n);
}

int32 placesAbove(const float* x, int32 n, float thr, int32* places, int32 room) {
  // Both paths report overflow of room alike, so a caller must check for -1 before using the
  // result as a count.
  if (n <= SHORT) return placesPlain(x, n, thr, places, room);
  return kernels().places(x, n, thr, places, room);
}

}  // namespace spmod2
