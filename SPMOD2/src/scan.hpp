// Scans of contiguous runs of the storage files, with the processor's
// vector instructions where it has them (chosen once, at start) and plain
// loops otherwise; every form gives the same answer.
#pragma once

#include <cstdint>

// The processor-specific forms (vector scans here, the fused multiply-add of
// the row update) are built for x86 processors only; elsewhere the plain
// forms run.
#if defined(__x86_64__) || defined(__i386__)
#define SPMOD2_X86 1
#else
#define SPMOD2_X86 0
#endif

namespace spmod2 {

using std::int32_t;

// The first k in 0..n-1 with p[k] == v, or -1.
int32_t findValue(const int32_t* p, int32_t n, int32_t v);

// The first k in 0..n-1 with p[k] among keys[0..nkeys-1] (1 to KEYS of
// them), or -1.
inline constexpr int32_t KEYS = 8;
int32_t findAnyOf(const int32_t* p, int32_t n, const int32_t* keys, int32_t nkeys);

// The largest k in 0..n-1 with p[k] <= 0, or -1.
int32_t lastNotPositive(const int32_t* p, int32_t n);

// The largest k in 0..n-1 with p[k] != 0, or -1.
int32_t lastNonZero(const int32_t* p, int32_t n);

// p[k] = |p[k]| for k in 0..n-1 (no p[k] is the most negative integer).
void makePositive(int32_t* p, int32_t n);

// The largest |x[k]|, k in 0..n-1, NaNs passed over; 0 when n = 0.
float largestMagnitude(const float* x, int32_t n);

// The places k (ascending) of the x[k] that are not zero and whose magnitude
// is not at most thr, up to room of them: their count, or -1 when there are
// more than room.
int32_t placesAbove(const float* x, int32_t n, float thr, int32_t* places, int32_t room);

}  // namespace spmod2
