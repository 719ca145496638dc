// Fixture models for DRUMO runs and reader tests, and their scenario setups.
//
// small (setup "small-model", file small.EQ4, no creation block): a
// two-price, three-industry toy in percentage changes, 9 columns, 6
// equations, 21 nonzeros. Variables: x (3, outputs), p (2, prices), y (1,
// macro: real GDP), f (3, shifters). With f exogenous the 6 x 6 matrix of
// x, p, y is non-singular.
//   1: x1 + 0.75 p1 - 0.5 y - f1 = 0      4: p1 - 0.5 p2 - 0.25 f3 = 0
//   2: x2 + 0.5 p2 - 0.25 y - f2 = 0      5: p2 - 0.25 p1 - 0.5 f3 = 0
//   3: x3 - 0.25 y - f3 = 0               6: y - 0.5 x1 - 0.25 x2 - 0.25 x3 = 0
//
// tiny (setup "tiny-model", file tiny.EQ4, with a creation block): a (3)
// and b (1, macro), 4 columns, 2 equations, 5 nonzeros; column a3 is empty.
// With a2 and a3 exogenous (a taken in part) the matrix of a1, b is
// non-singular.
//   1: a1 - 2 a2 + 0.5 b = 0              2: b - a1 = 0
#include <filesystem>

#include "eq4_writer.hpp"
#include "scenario.hpp"

namespace eq4 {

const Model& smallModel() {
  static const Model m{
      "SMALL",
      1,
      "Three industries, two prices: a test model",
      {{"x", 3}, {"p", 2}, {"y", 1}, {"f", 3}},
      6,
      {
          {{1, 1.0f}, {6, -0.5f}},                            // x1
          {{2, 1.0f}, {6, -0.25f}},                           // x2
          {{3, 1.0f}, {6, -0.25f}},                           // x3
          {{1, 0.75f}, {4, 1.0f}, {5, -0.25f}},               // p1
          {{2, 0.5f}, {4, -0.5f}, {5, 1.0f}},                 // p2
          {{1, -0.5f}, {2, -0.25f}, {3, -0.25f}, {6, 1.0f}},  // y
          {{1, -1.0f}},                                       // f1
          {{2, -1.0f}},                                       // f2
          {{3, -1.0f}, {4, -0.25f}, {5, -0.5f}},              // f3
      },
      false,
      "",
      "",
  };
  return m;
}

const Model& tinyModel() {
  static const Model m{
      "TINY",
      3,
      "Two equations, one empty column",
      {{"a", 3}, {"b", 1}},
      2,
      {
          {{1, 1.0f}, {2, -1.0f}},  // a1
          {{1, -2.0f}},             // a2
          {},                       // a3
          {{1, 0.5f}, {2, 1.0f}},   // b
      },
      true,
      "<MODEL WRITER  for tests>",
      "<TEST RELEASE>",
  };
  return m;
}

void registerModelFixtures() {
  auto& builders = testsupport::fixtureBuilders();
  builders["small-model"] = [](const std::filesystem::path& dir) {
    writeEq4(dir / "small.EQ4", smallModel());
  };
  builders["tiny-model"] = [](const std::filesystem::path& dir) {
    writeEq4(dir / "tiny.EQ4", tinyModel());
  };
}

}  // namespace eq4
