// The case families of the golden record. Generated matrices come from the
// verification generators with their values scaled by random factors of
// full single precision, so that every product and sum of the elimination
// rounds.
#include "cases.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "generate.hpp"
#include "rng.hpp"
#include "shared_matrices.hpp"

namespace golden {
namespace {

const float INF = std::numeric_limits<float>::infinity();

// A factor in [0.5, 2) with a random 23-bit mantissa.
float scale(verify::Rng& rng) {
  // The drawn integer stays below 2^23 and so converts to float exactly. A draw of 2^22 gives 1.5,
  // or 0.75 when the coin asks for the halved form; halving changes the exponent and keeps the
  // mantissa.
  const float f = 1.0f + static_cast<float>(rng.below(1 << 23)) / static_cast<float>(1 << 23);
  return rng.coin() ? f : 0.5f * f;
}

// Scales the values in place and leaves the positions alone; a stored zero stays zero. The seed is
// mixed with a constant so that these draws do not repeat those the callers make from the plain
// seed. Factors are drawn in entry order, so reordering the entries changes the matrix.
void roughen(mmkit::Triplets& m, std::uint32_t seed) {
  verify::Rng rng(seed ^ 0x9E3779B9u);
  for (float& v : m.val) v *= scale(rng);
}

// Block orders of a random block plan with n rows in all.
std::vector<int32> blockOrders(int32 n, verify::Rng& rng) {
  std::vector<int32> b;
  // Each order lies between 1 and the rows still left, so the orders sum to exactly n and the loop
  // ends. About half the draws are held to 3 rows, which mixes small blocks with large ones: n = 7
  // may give 3 and then 4.
  for (int32 left = n; left > 0;) {
    const int32 s = rng.coin() ? rng.between(1, std::min(left, 3)) : rng.between(1, left);
    b.push_back(s);
    left -= s;
  }
  return b;
}

mmkit::Triplets blocks(int32 n, std::uint32_t seed, int32 extra = 2, int32 zeros = 0) {
  verify::Rng rng(seed);
  // The braces evaluate from left to right: the block orders are drawn first, then the number from
  // 0 to 2. Taking the draws in another order would give different matrices for the same seed.
  verify::BlockPlan plan{blockOrders(n, rng), extra, rng.between(0, 2), zeros, seed};
  mmkit::Triplets m = verify::blockLowerMatrix(plan);
  roughen(m, seed);
  return m;
}

mmkit::Triplets pattern(int32 n, int32 perRow, std::uint32_t seed) {
  mmkit::Triplets m = verify::randomPattern(n, perRow, seed);
  roughen(m, seed);
  return m;
}

// Room for complete fill-in.
int32 ample(const mmkit::Triplets& m) { return m.nz() + m.n * m.n + 16; }

Case make(std::string name, mmkit::Triplets m, float u, Settings set = {}) {
  Case c;
  c.name = std::move(name);
  // The capacities must be taken before the next line moves m away. They are only a default; the
  // storage and larger families overwrite them.
  c.licn = c.lirn = ample(m);
  c.m = std::move(m);
  c.u = u;
  c.set = set;
  return c;
}

// The families pick from this table with an index modulo 4, and tag() knows these four values. A
// new entry needs a change in both places.
const float THRESHOLDS[] = {0.0f, 0.1f, 0.5f, 1.0f};

// Exact comparison works because the callers pass the very literals of THRESHOLDS. Another value
// would become "u?" and could make two case names equal.
std::string tag(float u) {
  return u == 0.0f ? "u0" : u == 0.1f ? "u01" : u == 0.5f ? "u05" : u == 1.0f ? "u1" : "u?";
}

void blockCases(std::vector<Case>& v) {
  for (std::uint32_t s = 1; s <= 200; ++s) {
    // Orders run from 2 (s = 47) to 48 (s = 46). The matrix depends on s alone, so the four cases
    // of one s differ only in the threshold.
    const int32 n = 2 + static_cast<int32>(s % 47);
    for (const float u : THRESHOLDS)
      v.push_back(make("Blocks/s" + std::to_string(s) + tag(u), blocks(n, s, 1 + s % 4), u));
  }
}

void patternCases(std::vector<Case>& v) {
  for (std::uint32_t s = 1; s <= 300; ++s) {
    const int32 n = 2 + static_cast<int32>(s % 39);
    const int32 perRow = 1 + static_cast<int32>(s % 6);
    for (const bool stop : {false, true}) {
      Settings set;
      // Both abort switches move together here, so each pattern runs once with both off and once
      // with both on, at the same threshold.
      set.abortStruct = set.abortNumer = stop;
      const float u = THRESHOLDS[s % 4];
      v.push_back(make("Patterns/s" + std::to_string(s) + tag(u) + (stop ? "stop" : "go"),
                       pattern(n, perRow, s), u, set));
    }
  }
}

void zeroCases(std::vector<Case>& v) {
  for (std::uint32_t s = 1; s <= 250; ++s) {
    const int32 n = 2 + static_cast<int32>(s % 31);
    mmkit::Triplets m = s % 2 == 0 ? blocks(n, s, 2, n / 2) : pattern(n, 1 + s % 5, s);
    // A separate generator decides which values become zero, about one in four. The entries stay
    // in the matrix, so the structure still counts positions whose value is zero.
    verify::Rng rng(s * 7u);
    for (float& x : m.val)
      if (rng.below(4) == 0) x = 0.0f;
    Settings set;
    // The divisors 3 and 5 share no factor, so all four combinations of the two abort switches
    // occur.
    set.abortStruct = s % 3 == 0;
    set.abortNumer = s % 5 == 0;
    // s is halved first because its parity already chooses the matrix kind. With s % 4 the block
    // matrices, which have even s, would only ever meet the thresholds 0 and 0.5.
    const float u = THRESHOLDS[(s / 2) % 4];
    v.push_back(make("Zeros/s" + std::to_string(s) + tag(u), m, u, set));
  }
}

void duplicateCases(std::vector<Case>& v) {
  for (std::uint32_t s = 1; s <= 250; ++s) {
    const int32 n = 2 + static_cast<int32>(s % 37);
    const mmkit::Triplets base = s % 2 == 0 ? blocks(n, s, 2, 3) : pattern(n, 2 + s % 4, s);
    verify::Split split = verify::splitEntries(base, 1 + static_cast<int32>(s % 9), s);
    // some duplicates that cancel exactly
    if (s % 3 == 0 && split.input.nz() > 0) split.input.add(split.input.row[0], split.input.col[0], -split.input.val[0]);
    const float u = THRESHOLDS[s % 4];
    Settings set;
    // The aborts are off only when s % 4 is 1, which is also the index of the threshold 0.1.
    set.abortStruct = set.abortNumer = s % 4 != 1;
    v.push_back(make("Duplicates/s" + std::to_string(s) + tag(u), split.input, u, set));
  }
}

// Capacities between NZ and complete fill-in, at fixed shares of the room.
void storageCases(std::vector<Case>& v) {
  const double shares[] = {0.0, 0.02, 0.06, 0.12, 0.25, 0.45, 0.8};
  for (std::uint32_t s = 1; s <= 60; ++s) {
    const int32 n = 4 + static_cast<int32>(s % 40);
    const mmkit::Triplets m = s % 3 == 0 ? pattern(n, 2 + s % 5, s) : blocks(n, s, 2 + s % 3);
    // room comes to n * n + 16. For s = 1, n is 5 and room is 41, so the share 0.25 adds 10 places
    // to nz after truncation.
    const int32 nz = m.nz(), room = ample(m) - nz;
    for (std::size_t a = 0; a < std::size(shares); ++a) {
      // The row capacity takes every second share (0, 0.06, 0.25 and 0.8), giving 7 * 4 = 28
      // combinations for each matrix.
      for (std::size_t b = 0; b < std::size(shares); b += 2) {
        Case c = make("Storage/s" + std::to_string(s) + "c" + std::to_string(a) + "r" + std::to_string(b), m,
                      THRESHOLDS[(s + a) % 4]);
        c.set.abortStruct = c.set.abortNumer = s % 2 == 0;
        c.licn = nz + static_cast<int32>(shares[a] * room);
        c.lirn = nz + static_cast<int32>(shares[b] * room);
        // About a third of the combinations may grow. The others keep the result of their first
        // call, even when it ran short.
        c.growing = (a + b + s) % 3 == 0;
        v.push_back(c);
      }
    }
    // one short of NZ, each in turn
    Case c = make("Storage/s" + std::to_string(s) + "licnBelowNz", m, 0.1f);
    c.licn = nz - 1;
    v.push_back(c);
    c.name = "Storage/s" + std::to_string(s) + "lirnBelowNz";
    // push_back copied the case, so c can be reused. licn goes back to ample before lirn is
    // lowered; otherwise both capacities would be short and the two checks could not be told
    // apart.
    c.licn = ample(m);
    c.lirn = nz - 1;
    v.push_back(c);
  }
}

void dropCases(std::vector<Case>& v) {
  const float tolerances[] = {1e-3f, 0.05f, 0.3f, 1.0f};
  for (std::uint32_t s = 1; s <= 120; ++s) {
    const int32 n = 3 + static_cast<int32>(s % 35);
    const mmkit::Triplets m = s % 2 == 0 ? blocks(n, s, 3) : pattern(n, 2 + s % 5, s);
    for (const float t : tolerances) {
      Settings set;
      set.dropTol = t;
      set.abortStruct = set.abortNumer = s % 3 == 0;
      // std::to_string writes six decimals, so 0.05 appears as 0.050000. Tolerances that agree to
      // six decimals would get the same name.
      v.push_back(make("DropTol/s" + std::to_string(s) + "t" + std::to_string(t), m, THRESHOLDS[s % 4], set));
    }
  }
}

void searchLimitCases(std::vector<Case>& v) {
  for (std::uint32_t s = 1; s <= 60; ++s) {
    const int32 n = 3 + static_cast<int32>(s % 30);
    const mmkit::Triplets m = s % 2 == 0 ? blocks(n, s, 3) : pattern(n, 2 + s % 5, s);
    // The set removes limits that coincide for small orders, which keeps the case names unique.
    // With n = 4, n - 1 equals the fixed 3 and ten limits remain; with n = 3 there are nine.
    for (const int32 limit : std::set<int32>{-1, 0, 1, 2, 3, n - 1, n, n + 1, n + 2, n + 3, 32768}) {
      Settings set;
      set.nsearch = limit;
      set.abortStruct = set.abortNumer = s % 4 == 0;
      // Adding 8 leaves the index modulo 4 unchanged and makes the limit -1 positive before it is
      // converted to unsigned.
      v.push_back(make("SearchLimit/s" + std::to_string(s) + "k" + std::to_string(limit), m,
                       THRESHOLDS[(s + static_cast<std::uint32_t>(limit + 8)) % 4], set));
    }
  }
}

void switchCases(std::vector<Case>& v) {
  for (std::uint32_t s = 1; s <= 50; ++s) {
    const int32 n = 2 + static_cast<int32>(s % 33);
    const mmkit::Triplets m = s % 2 == 0 ? blocks(n, s, 2) : pattern(n, 1 + s % 5, s);
    // Each bit is one switch, so the eight values cover all combinations. For example, 5 turns
    // blockForm and trackBig on and growEst off.
    for (int32 bits = 0; bits < 8; ++bits) {
      Settings set;
      set.blockForm = (bits & 1) != 0;
      set.growEst = (bits & 2) != 0;
      set.trackBig = (bits & 4) != 0;
      set.abortStruct = set.abortNumer = s % 3 == 0;
      v.push_back(make("Switches/s" + std::to_string(s) + "b" + std::to_string(bits), m, THRESHOLDS[s % 4], set));
    }
  }
}

void nonFiniteCases(std::vector<Case>& v) {
  for (std::uint32_t s = 1; s <= 120; ++s) {
    const int32 n = 2 + static_cast<int32>(s % 25);
    mmkit::Triplets m = s % 2 == 0 ? blocks(n, s, 2) : pattern(n, 1 + s % 5, s);
    verify::Rng rng(s * 13u);
    for (float& x : m.val) {
      // One draw decides the fate of a value, so at most one of the branches applies; draws from 4
      // to 9 leave it finite and unscaled.
      const int32 r = rng.below(10);
      if (r == 0) x = INF;
      if (r == 1) x = -INF;
      if (r == 2) x = 0.0f;
      if (r == 3) x *= 1e37f;  // overflows while eliminating
    }
    Settings set;
    set.abortStruct = s % 3 == 0;
    set.abortNumer = s % 4 == 0;
    const float u = s % 5 == 0 ? std::numeric_limits<float>::quiet_NaN() : THRESHOLDS[s % 4];
    // NaN compares unequal to everything, so tag() would answer "u?"; the name is therefore chosen
    // with isnan first.
    v.push_back(make("NonFinite/s" + std::to_string(s) + (std::isnan(u) ? "uNaN" : tag(u)), m, u, set));
  }
}

void badInputCases(std::vector<Case>& v) {
  mmkit::Triplets m = blocks(6, 5);
  for (const int32 n : {0, -3}) {
    // Only the order is wrong. The entries stay, and the capacities still exceed their number
    // because make() adds n * n + 16, which is 25 for -3.
    mmkit::Triplets bad = m;
    bad.n = n;
    v.push_back(make("BadInput/order" + std::to_string(n), bad, 0.1f));
  }
  v.push_back(make("BadInput/noEntries", mmkit::Triplets{6, {}, {}, {}}, 0.1f));
  mmkit::Triplets out = m;
  // Indices count from 1 and the order is 6, so these three lie just below, just above and well
  // below the valid range.
  out.row[2] = 0;
  out.col[4] = 7;
  out.row[5] = -1;
  v.push_back(make("BadInput/indices", out, 0.1f));
  v.push_back(make("BadInput/thresholdAboveOne", m, 1.5f));
  v.push_back(make("BadInput/thresholdNegative", m, -0.2f));
}

void largerCases(std::vector<Case>& v) {
  for (std::uint32_t s = 1; s <= 24; ++s) {
    // The product is reduced before 150 is added: s = 17 gives 289 and the order 439, s = 18 gives
    // 306, then 6 and the order 156.
    const int32 n = 150 + static_cast<int32>(s * 17 % 300);
    const mmkit::Triplets m = s % 2 == 0 ? blocks(n, s, 2 + s % 3) : pattern(n, 2 + s % 4, s);
    Case c = make("Larger/s" + std::to_string(s) + tag(THRESHOLDS[s % 4]), m, THRESHOLDS[s % 4]);
    c.set.abortStruct = c.set.abortNumer = false;
    // Room for complete fill-in would add 439 * 439 = 192721 places at order 439. These cases
    // start from small multiples of NZ and grow when a call runs short.
    c.licn = 3 * m.nz();
    c.lirn = 2 * m.nz();
    c.growing = true;
    v.push_back(c);
  }
}

// The real matrices: at U = 0.1 from 5 NZ and 3 NZ, growing; the smaller
// ones also at U = 0 and 1 and under storage pressure.
bool sharedCases(bool reduced, bool variants, const std::string& folder, std::vector<Case>& v,
                 std::string& error) {
  for (const verify::SharedMatrix& sm : verify::sharedMatrices()) {
    // Only the plain family of a full run takes every matrix. At order 1000 a reduced run keeps
    // the plain case, while the next line drops its variants. Skipped matrices are never read, so
    // their files may be absent.
    if (reduced ? sm.n > 1400 : variants && sm.n > 1400) continue;
    if (reduced && variants && sm.n > 500) continue;
    mmkit::Triplets m;
    // A failed read ends the family at once; cases added before it stay in v, so the caller must
    // heed the false result.
    if (!mmkit::readMatrixMarket(folder + "/" + sm.file, m, error)) return false;
    const std::string name = mmkit::matrixName(sm.file);
    auto add = [&](const std::string& what, float u, int32 licn, int32 lirn) {
      Case c;
      c.name = "Shared/" + name + what;
      c.m = m;
      c.u = u;
      c.licn = licn;
      c.lirn = lirn;
      c.growing = true;
      v.push_back(c);
    };
    if (!variants) {
      add("", 0.1f, 5 * m.nz(), 3 * m.nz());
      continue;
    }
    add("u0", 0.0f, 5 * m.nz(), 3 * m.nz());
    add("u1", 1.0f, 5 * m.nz(), 3 * m.nz());
    // The row storage has no spare place and the other only half of NZ: 1001 entries start with
    // 1501 and 1001.
    add("tight", 0.1f, m.nz() + m.nz() / 2, m.nz());
  }
  return true;
}

}  // namespace

// These names must match the comparisons in familyCases() letter for letter.
const std::vector<std::string>& families() {
  static const std::vector<std::string> all = {
      "Shared",     "SharedVariants", "Blocks",   "Patterns", "Zeros",     "Duplicates", "Storage",
      "DropTol",    "SearchLimit",    "Switches", "NonFinite", "BadInput", "Larger"};
  return all;
}

bool familyCases(const std::string& family, bool reduced, const std::string& folder,
                 std::vector<Case>& out, std::string& error) {
  // Earlier contents of out are lost. A name that matches no family leaves it empty and still
  // returns true.
  out.clear();
  if (family == "Shared" || family == "SharedVariants")
    return sharedCases(reduced, family == "SharedVariants", folder, out, error);
  if (family == "Blocks") blockCases(out);
  if (family == "Patterns") patternCases(out);
  if (family == "Zeros") zeroCases(out);
  if (family == "Duplicates") duplicateCases(out);
  if (family == "Storage") storageCases(out);
  if (family == "DropTol") dropCases(out);
  if (family == "SearchLimit") searchLimitCases(out);
  if (family == "Switches") switchCases(out);
  if (family == "NonFinite") nonFiniteCases(out);
  if (family == "BadInput") badInputCases(out);
  if (family == "Larger") largerCases(out);
  // The shared families have returned by now and did their own thinning by order. BadInput is kept
  // whole because it has only six cases, each for a different fault.
  if (reduced && family != "BadInput") {
    // every fifth generated case
    std::vector<Case> kept;
    // Five shares no factor with the four thresholds, so the 160 kept block cases out of 800 still
    // cover all of them.
    for (std::size_t i = 0; i < out.size(); i += 5) kept.push_back(std::move(out[i]));
    out = std::move(kept);
  }
  return true;
}

}  // namespace golden
