// Dense reference solutions of a plan.
#include "reference.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

#include "dense_lu.hpp"

namespace stagetest {

namespace {

// Column number of a component in the equations matrix.
int32 columnOf(const eq4::Model& m, Component c) {
  // Adds up the lengths of the variables before this one. In the example model techchange(2) is
  // (9,2): 14 columns come before it, so the result is 16.
  int32 col = 0;
  for (int32 i = 1; i < c.first; ++i) col += m.variables[static_cast<std::size_t>(i - 1)].length;
  return col + c.second;
}

// The retained rows of x: those whose endogenous component is in keep.
std::vector<double> retained(const std::vector<Component>& endo, const std::vector<Component>& keep,
                             const std::vector<double>& x) {
  // Element j of x must belong to endo[j], and keep must be sorted. Values come out in endo's
  // order, and a kept component that isn't endogenous adds nothing.
  std::vector<double> out;
  for (std::size_t j = 0; j < endo.size(); ++j)
    if (std::binary_search(keep.begin(), keep.end(), endo[j])) out.push_back(x[j]);
  return out;
}

}  // namespace

// Solves the plan densely in double precision, with one factorisation serving all right-hand
// sides. Each individually retained shock gets its own solve, and the cumulative solution takes
// one more.
Reference reference(const Plan& plan) {
  const eq4::Model& m = plan.model;
  const std::vector<Component> endo = complement(m, plan.exogenous);

  // the left-hand side: the endogenous columns in order
  mmkit::Triplets lhs;
  lhs.n = static_cast<int32>(endo.size());
  // Columns are renumbered 1 to n by their position in endo, which is why solution element j can
  // later be matched to endo[j].
  for (std::size_t j = 0; j < endo.size(); ++j)
    for (const eq4::Entry& e : m.columns[static_cast<std::size_t>(columnOf(m, endo[j]) - 1)])
      lhs.add(e.row, static_cast<int32>(j + 1), e.value);
  const verify::DenseLU lu(lhs);
  EXPECT_FALSE(lu.singular());
  // The system is only square if the plan leaves as many endogenous components as there are
  // equations.
  EXPECT_EQ(lhs.n, m.equations);

  // the right-hand side of a shocked component: minus the scaled column
  const std::vector<Component> shocked = members(m, plan.shocked);
  // Subtracts into b instead of overwriting it, so several shocks can be summed in one vector. For
  // govspend in the example the shock is 4.0 and its coefficient in equation 6 is -0.05, so b[5]
  // rises by 0.2. The position in shocked picks the value, so shocks must follow the same order.
  const auto rhsOf = [&](Component c, std::vector<double>& b) {
    const auto at = std::find(shocked.begin(), shocked.end(), c) - shocked.begin();
    const double s = plan.shocks.at(static_cast<std::size_t>(at));
    for (const eq4::Entry& e : m.columns[static_cast<std::size_t>(columnOf(m, c) - 1)])
      b[static_cast<std::size_t>(e.row - 1)] -= s * e.value;
  };

  Reference ref;
  ref.condition = lu.condInf();
  const std::vector<Component> indEndo = members(m, plan.indEndogenous);
  for (Component c : members(m, plan.indExogenous)) {
    std::vector<double> b(static_cast<std::size_t>(lhs.n), 0.0);
    rhsOf(c, b);
    ref.individual.push_back({c, retained(endo, indEndo, lu.solve(b))});
  }
  const std::vector<Component> cumEndo = members(m, plan.cumEndogenous);
  ref.hasCumulative = !cumEndo.empty();
  // The system is linear, so one solve with the summed right-hand sides gives the total effect of
  // all shocks, including those not retained individually. The key {0, 0} marks this column as
  // belonging to no single component.
  if (ref.hasCumulative) {
    std::vector<double> b(static_cast<std::size_t>(lhs.n), 0.0);
    for (Component c : shocked) rhsOf(c, b);
    ref.cumulative = {{0, 0}, retained(endo, cumEndo, lu.solve(b))};
  }
  return ref;
}

namespace {

// The size assertion leaves this helper before the loop could index past the shorter vector; the
// caller carries on with its next column.
void expectColumn(const ReferenceColumn& want, const SolutionColumn& got, double condition) {
  SCOPED_TRACE("column (" + std::to_string(want.key.first) + ", " +
               std::to_string(want.key.second) + ")");
  EXPECT_EQ(got.var, want.key.first);
  EXPECT_EQ(got.comp, want.key.second);
  ASSERT_EQ(got.values.size(), want.values.size());
  double scale = 0.0;
  // Both factors have a floor of 1, so a zero or tiny column still gets a usable tolerance. With a
  // condition of 100 and a largest value of 4, the tolerance is about 3.8e-4.
  for (double v : want.values) scale = std::max(scale, std::abs(v));
  // rounding of the data, the right-hand side and the factors, amplified by the condition
  const double tol = 8.0 * FLT_EPSILON * std::max(condition, 1.0) * std::max(scale, 1.0);
  for (std::size_t r = 0; r < want.values.size(); ++r)
    EXPECT_NEAR(got.values[r], want.values[r], tol) << "row " << r + 1;
}

}  // namespace

// Columns are compared by position, so the file must hold them in the sorted order of the
// individually retained shocks. The size assertion has to come first because the loop indexes both
// lists.
void expectSolutions(const Reference& ref, const SolutionFile& file) {
  ASSERT_EQ(file.individual.size(), ref.individual.size());
  for (std::size_t k = 0; k < ref.individual.size(); ++k)
    expectColumn(ref.individual[k], file.individual[k], ref.condition);
  EXPECT_EQ(file.cumulativeFlag, ref.hasCumulative ? "y" : "n");
  if (ref.hasCumulative) expectColumn(ref.cumulative, file.cumulative, ref.condition);
}

}  // namespace stagetest
