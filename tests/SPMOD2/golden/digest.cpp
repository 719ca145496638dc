// One case of the golden record through LUFACT and LUSOLV, and its digest.
#include "digest.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "spmod2/internal.hpp"
#include "terminal.hpp"

namespace golden {

namespace status = spmod2::status;

void Digest::bytes(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  // The product wraps modulo 2^64 by the rules of unsigned arithmetic. Each step builds on the
  // last, so the order of the bytes counts as well as their values.
  for (std::size_t i = 0; i < n; ++i) {
    h_ ^= b[i];
    h_ *= 1099511628211ull;
  }
}

void Digest::add(float v) {
  // The bits are compared rather than the value, so 0.0 and -0.0 give different digests.
  const std::uint32_t bits = std::isnan(v) ? 0x7FC00000u : std::bit_cast<std::uint32_t>(v);
  bytes(&bits, sizeof bits);
}

void Digest::add(const std::string& s) {
  // The length goes first so that neighbouring strings cannot run together: "ab" then "c" differs
  // from "a" then "bc".
  add(static_cast<std::int32_t>(s.size()));
  bytes(s.data(), s.size());
}

std::string Digest::hex() const {
  // Sixteen digits and the terminating zero; leading zeros are kept, so every digest has the same
  // width.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
  return buf;
}

namespace {

template <class T>
void addAll(Digest& d, const std::vector<T>& v, std::size_t count) {
  for (std::size_t i = 0; i < std::min(count, v.size()); ++i) d.add(v[i]);
}

void addState(Digest& d, const spmod2::LUState& s) {
  // The list needs one element type, hence the conversions of the switches. Moving, adding or
  // removing a field changes the digest of every case.
  for (const std::int32_t v :
       {s.ERRUNIT, s.WARNUNIT, std::int32_t{s.BLOCKFORM}, std::int32_t{s.GROWEST}, s.IRNCP, s.ICNCP,
        s.MINLIRN, s.MINLICN, s.RANKEST, std::int32_t{s.ABORTSTRUCT}, std::int32_t{s.ABORTNUMER},
        s.DIAGSTART, s.DIAGEND, s.DROPCOUNT, s.NSEARCH, std::int32_t{s.TRACKBIG}, s.BLOCKUNIT,
        s.STRUCTRANK, s.NUMBLOCKS, s.MAXBLOCK, std::int32_t{s.ABORTFLAG}})
    d.add(v);
  for (const float v : {s.RESID, s.DROPTOL, s.ORIGMAX, s.FACTMAX}) d.add(v);
}

// The caller's arrays of one LUFACT call.
struct Arrays {
  std::vector<float> a, w;
  std::vector<int32> colnum, irn, keeplu, luwork;
};

Arrays load(const mmkit::Triplets& m, int32 licn, int32 lirn) {
  Arrays x;
  // Bad-input cases carry the orders 0 and -3; a negative order converted to size_t would ask for
  // an enormous array.
  const auto n = static_cast<std::size_t>(std::max(m.n, 1));
  x.a.assign(static_cast<std::size_t>(std::max(licn, 1)), 0.0f);
  x.colnum.assign(x.a.size(), 0);
  x.irn.assign(static_cast<std::size_t>(std::max(lirn, 1)), 0);
  x.keeplu.assign(5 * n, 0);
  x.luwork.assign(8 * n, 0);
  x.w.assign(n, -7.0f);  // shows whether W was written
  // A capacity may be one below the number of entries, so the copy stops at the shortest array.
  const std::size_t nz = std::min({m.val.size(), x.a.size(), x.irn.size()});
  std::copy_n(m.val.begin(), nz, x.a.begin());
  std::copy_n(m.col.begin(), nz, x.colnum.begin());
  std::copy_n(m.row.begin(), nz, x.irn.begin());
  return x;
}

int32 doubled(int32 v, int32 minimum) {
  // The sum is done in 64 bits because doubling could overflow, and the result is capped at 2^30.
  // From 100, a minimum of 350 gives 350 and a minimum of 150 gives 200.
  return static_cast<int32>(std::min<std::int64_t>(std::max<std::int64_t>(2 * std::int64_t{v}, minimum), 1 << 30));
}

}  // namespace

std::string runCase(const Case& c, std::vector<int32>& statuses) {
  // the initial solver state with the case's settings
  spmod2::LUSTATE() = spmod2::LUState{};
  spmod2::BLSTATE() = spmod2::BLState{};
  spmod2::LUState& st = spmod2::LUSTATE();
  st.BLOCKFORM = c.set.blockForm;
  st.GROWEST = c.set.growEst;
  st.TRACKBIG = c.set.trackBig;
  st.ABORTSTRUCT = c.set.abortStruct;
  st.ABORTNUMER = c.set.abortNumer;
  st.DROPTOL = c.set.dropTol;
  st.NSEARCH = c.set.nsearch;
  testsupport::FakeTerminal term;
  Digest d;

  // LUFACT, repeated with larger storage while a growing case runs short
  int32 licn = c.licn, lirn = c.lirn, iflag = status::OK;
  Arrays x;
  for (int attempt = 0;; ++attempt) {
    // The arrays are filled afresh for each attempt, since the previous call worked in them. The
    // solver state is not reset between attempts.
    x = load(c.m, licn, lirn);
    spmod2::LUFACT(c.m.n, c.m.nz(), x.a, licn, x.irn, lirn, x.colnum, c.u, x.keeplu, x.luwork, x.w,
                   iflag);
    d.add(iflag);
    statuses.push_back(iflag);
    addState(d, st);
    // Only the part up to DIAGEND enters the digest; the clamp keeps that end within the arrays
    // whatever the call left there.
    const auto end = static_cast<std::size_t>(std::clamp(st.DIAGEND, 0, licn));
    addAll(d, x.a, end);
    addAll(d, x.colnum, end);
    addAll(d, x.irn, x.irn.size());
    addAll(d, x.keeplu, x.keeplu.size());
    addAll(d, x.w, x.w.size());
    // Attempts count from 0, so a growing case makes at most eleven calls.
    if (!c.growing || !status::shortOfRoom(iflag) || attempt == 10) break;
    // Each status enlarges only what it reports as short; the minimum comes from the state the
    // failed call left.
    if (iflag != status::LIRN_TOO_SMALL) licn = doubled(licn, st.MINLICN);
    if (iflag == status::LIRN_TOO_SMALL || iflag == status::LIRN_AND_LICN_TOO_SMALL)
      lirn = doubled(lirn, st.MINLIRN);
  }

  // both solutions with usable factors
  if (status::usable(iflag)) {
    for (const int32 mode : {1, 2}) {
      std::vector<float> rhs(static_cast<std::size_t>(c.m.n));
      // The remainder is made signed before 5 is subtracted, as an unsigned one would wrap. The
      // first element is -5 * 0.7312 = -3.656. The solve overwrites rhs, so each mode builds its
      // own.
      for (std::size_t i = 0; i < rhs.size(); ++i)
        rhs[i] = static_cast<float>(static_cast<int32>(i % 11) - 5) * 0.7312f + 0.0173f * static_cast<float>(i);
      spmod2::LUSOLV(c.m.n, x.a, licn, x.colnum, x.keeplu, rhs, x.w, mode);
      addAll(d, rhs, rhs.size());
      d.add(st.RESID);
      addAll(d, x.w, x.w.size());
      addAll(d, x.keeplu, x.keeplu.size());
    }
  }
  d.add(term.output());
  return d.hex();
}

}  // namespace golden
