// The factor rebuild used by the other tests notices small faults: factors
// of a reducible matrix, each tampered with in one place, no longer pass.
#include <gtest/gtest.h>

#include <functional>

#include "factors.hpp"
#include "generate.hpp"
#include "solver_call.hpp"

namespace {

using verify::int32;
namespace status = spmod2::status;

struct Tamper {
  const char* what;
  std::function<void(verify::Factorisation&)> change;
};

// Position in A of the first entry of row position i's factor row.
int32 factorRow(const verify::Factorisation& f, int32 i) {
  int32 p = f.state.DIAGSTART;
  for (int32 k = 1; k < i; ++k) p += f.keeplu[k - 1];
  return p;
}

TEST(FactorCheck, NoticesFactorsTamperedInOnePlace) {
  verify::SolverStateGuard guard;
  const mmkit::Triplets m = verify::blockLowerMatrix({{12, 1, 20}, 3, 2, 0, 61});
  const verify::Factorisation good = verify::factoriseAmple(m);
  ASSERT_EQ(good.iflag, status::OK);
  verify::FactorNorms norms;
  ASSERT_TRUE(verify::reproducesMatrix(m, good, norms));
  ASSERT_GT(good.state.DIAGSTART, 1);

  // the last row position has multipliers in these matrices
  const int32 n = m.n, last = factorRow(good, n);
  ASSERT_GT(good.keeplu[3 * n + n - 1], 0);
  const Tamper tampers[] = {
      {"multiplier off by 1e-4", [&](verify::Factorisation& f) { f.a[last - 1] *= 1.0001f; }},
      {"pivot off by 1e-4", [&](verify::Factorisation& f) { f.a[last + f.keeplu[4 * n - 1] - 1] *= 1.0001f; }},
      {"U entry of the first row negated", [&](verify::Factorisation& f) { f.a[factorRow(f, 1)] *= -1.0f; }},
      {"off-diagonal value changed", [&](verify::Factorisation& f) { f.a[0] += 0.5f; }},
      {"off-diagonal column moved", [&](verify::Factorisation& f) { f.colnum[0] = f.colnum[0] == 1 ? 2 : 1; }},
      {"two rows of the last block swapped", [&](verify::Factorisation& f) { std::swap(f.keeplu[2 * n - 1], f.keeplu[2 * n - 2]); }},
      {"two columns of the last block swapped", [&](verify::Factorisation& f) { std::swap(f.keeplu[3 * n - 1], f.keeplu[3 * n - 2]); }},
  };
  for (const Tamper& t : tampers) {
    verify::Factorisation f = good;
    t.change(f);
    EXPECT_FALSE(verify::reproducesMatrix(m, f, norms)) << t.what;
  }
}

}  // namespace
