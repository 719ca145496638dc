// SOLUTION fixtures for the print-out runs, registered as scenario setups
// under their names; each writes <name>.SL4.
//
// "both" (the small model: x 3, p 2, y 1 endogenous, f 3 exogenous; f1 and
// f3 shocked by 1.0 and -0.25; individual columns for f1 and f3 over x and
// y, the cumulative column over x, p and y): values chosen for the number
// fields: 0.125, 2.675 twice (x2 and x3 identical, folded), exact zeros,
// 999999.0, -0.004 and -1.5.
#include <functional>
#include <map>

#include "scenario.hpp"
#include "sl4_writer.hpp"

namespace sl4 {

namespace {

Solution smallBoth() {
  Solution s;
  s.description = {"Shocks to the first and third shifters of the small model.",
                   "Individual columns for x and y; the cumulative column for all."};
  s.variables = {{"x", 3}, {"p", 2}, {"y", 1}, {"f", 3}};
  s.exogenous = {{0, 0, 0, 3}, {}};
  s.endogenous = {{3, 2, 1, 0}, {}};
  s.shocked = {{0, 0, 0, 2}, {1, 3}};
  s.shocks = {1.0f, -0.25f};
  s.cumulativeRetained = {{3, 2, 1, 0}, {}};
  s.individualExogenous = {{0, 0, 0, 2}, {1, 3}};
  s.individualEndogenous = {{3, 0, 1, 0}, {}};
  s.columns = {{4, 1, {0.125f, 2.675f, 2.675f, 0.0f}}, {4, 3, {-0.004f, -1.5f, -1.5f, 999999.0f}}};
  s.cumulative = {0.121f, 1.175f, 1.175f, 0.0f, 0.1607143f, 0.8f};
  return s;
}

const std::map<std::string, std::function<Solution()>>& fixtures() {
  static const std::map<std::string, std::function<Solution()>> all = {
      {"both", smallBoth},
  };
  return all;
}

}  // namespace

void registerSolutionFixtures() {
  for (const auto& [name, make] : fixtures()) {
    testsupport::fixtureBuilders()[name] = [name, make](const std::filesystem::path& dir) {
      writeSolution(dir / (name + ".SL4"), make());
    };
  }
}

}  // namespace sl4
