// SOLUTION fixtures for the print-out runs, registered as scenario setups
// under their names; each writes <name>.SL4 (and "eq4" writes an EQUATIONS
// file under that suffix).
//
// both: the small model (x 3, p 2, y 1 endogenous; f 3 exogenous), f1 and
//   f3 shocked by 1.0 and -0.25; individual columns for f1 and f3 over x and
//   y, the cumulative column over x, p and y. Values for the number fields:
//   0.125, 2.675 twice (x2 and x3 identical in both columns, so folded),
//   exact zeros, 999999.0, -0.004 and -1.5.
// fields: the cumulative column alone over z (16), one value for each form
//   of a number field; s (a macro) is the only exogenous variable, shocked.
// pages: individual columns alone; tax 1..7 shocked and printed (with TOTALS
//   8 columns: blocks of 3, 3 and 2 at 2 decimals), 125 rows over
//   population_a (60), population_b (61..95 of 100) and wages (30). Page 1
//   ends with a run line, page 2 with the blank line before wages; row 61
//   (population_b) folds into the run after row 60 (population_a), since
//   both labels read "population"; row 11 repeats row 10 in the first block
//   only; wages ends with a run to its last row.
// shocks: the cumulative column alone; 18 exogenous variables, all shocked:
//   pair (2), s02 .. s17 (macros), tariff (60, its last three shocks equal),
//   so that the relevant shocks fill a page up to a name line and tariff
//   breaks a page inside its block.
// The other fixtures spoil "both" or "pages" in one way each (see below).
#include <functional>
#include <map>
#include <string>

#include "eq4_writer.hpp"
#include "scenario.hpp"
#include "sl4_writer.hpp"

namespace sl4 {

namespace {

std::vector<int32> range(int32 from, int32 to) {
  std::vector<int32> v;
  for (int32 i = from; i <= to; ++i) v.push_back(i);
  return v;
}

Solution both() {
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

Solution fields() {
  Solution s;
  s.modelName = "FIELDS";
  s.version = 2;
  s.identifier = "One column of every kind of number";
  s.description = {"The forms of the number fields."};
  s.variables = {{"z", 16}, {"s", 1}};
  s.exogenous = {{0, 1}, {}};
  s.endogenous = {{16, 0}, {}};
  s.shocked = {{0, 1}, {}};
  s.shocks = {1.0f};
  s.U = 0.25f;
  s.individualFlag = "n";
  s.cumulativeRetained = {{16, 0}, {}};
  s.cumulative = {1.5f,   -1.5f,     0.004f, -0.004f,   0.0f,    0.125f, 0.005f, 2.675f,
                  0.015f, 999999.0f, 1.0e6f, -99999.0f, -1.0e5f, 1.0e8f, 3.0e9f, -3.0e9f};
  return s;
}

// The value of a row (1 .. 125) in a column (1 .. 7) of "pages".
float pageValue(int32 r, int32 c) {
  // rows repeated from the row above
  if (r >= 5 && r <= 7) return pageValue(4, c);
  if (r == 11 && c <= 3) return pageValue(10, c);
  if (r >= 48 && r <= 50) return pageValue(47, c);
  if (r == 61) return pageValue(60, c);
  if (r >= 123) return pageValue(122, c);
  const float v = static_cast<float>(r) + 0.01f * static_cast<float>(c);
  return r > 95 ? -v : v;
}

Solution pages() {
  Solution s;
  s.modelName = "REGIONS";
  s.version = 7;
  s.identifier = "Population by region and wages";
  s.description = {"Seven tax rates shocked, every row kept."};
  s.variables = {{"population_a", 60}, {"population_b", 100}, {"wages", 30}, {"tax", 10}};
  s.exogenous = {{0, 0, 0, 10}, {}};
  s.endogenous = {{60, 100, 30, 0}, {}};
  s.shocked = {{0, 0, 0, 7}, range(1, 7)};
  s.shocks = {1.0f, 0.5f, -0.5f, 2.0f, 0.25f, 1.5f, -1.0f};
  s.U = 0.5f;
  s.cumulativeFlag = "n";
  s.individualExogenous = {{0, 0, 0, 7}, range(1, 7)};
  s.individualEndogenous = {{60, 35, 30, 0}, range(61, 95)};
  for (int32 c = 1; c <= 7; ++c) {
    Column col{4, c, {}};
    for (int32 r = 1; r <= 125; ++r) col.values.push_back(pageValue(r, c));
    s.columns.push_back(col);
  }
  return s;
}

Solution shocks() {
  Solution s;
  s.modelName = "TRADE";
  s.version = 3;
  s.identifier = "Many shocked trade variables";
  s.variables = {{"pair", 2}};
  for (int32 i = 2; i <= 17; ++i)
    s.variables.push_back({(i < 10 ? "s0" : "s") + std::to_string(i), 1});
  s.variables.push_back({"tariff", 60});
  s.variables.push_back({"out", 3});
  std::vector<int32> exo(18, 1);
  exo[0] = 2;
  exo[17] = 60;
  exo.push_back(0);
  s.exogenous = {exo, {}};
  std::vector<int32> endo(19, 0);
  endo[18] = 3;
  s.endogenous = {endo, {}};
  s.shocked = s.exogenous;
  s.shocks = {0.5f, 1.5f};
  for (int32 i = 2; i <= 17; ++i) s.shocks.push_back(static_cast<float>(i));
  for (int32 k = 1; k <= 60; ++k)
    s.shocks.push_back(k <= 57 ? -0.125f * static_cast<float>(k) : -7.25f);
  s.individualFlag = "n";
  s.cumulativeRetained = s.endogenous;
  s.cumulative = {1.0f, 2.0f, 3.0f};
  return s;
}

// ---- spoiled files

Solution noSolutions() {
  Solution s = both();
  s.cumulativeFlag = "Y";  // only a lower-case "y" counts
  s.individualFlag = "n";
  return s;
}

Solution longVector() {
  Solution s = both();
  s.variables[2].length = 165;
  return s;
}

Solution manyVariables() {
  Solution s = both();
  for (int32 i = 5; i <= 76; ++i) s.variables.push_back({"v" + std::to_string(i), 1});
  return s;
}

Solution longDescription() {
  Solution s = both();
  s.description.clear();
  for (int32 i = 1; i <= 21; ++i) s.description.push_back("Line " + std::to_string(i));
  return s;
}

Solution manyShocks() {
  Solution s = both();
  s.variables[3].length = 102;
  s.exogenous = {{0, 0, 0, 102}, {}};
  s.shocked = {{0, 0, 0, 102}, {}};
  s.shocks.assign(102, 1.0f);
  s.individualExogenous = {{0, 0, 0, 2}, {1, 3}};
  return s;
}

Solution fewShockValues() {
  Solution s = both();
  s.shocks = {1.0f};
  return s;
}

// w1 .. w10 of 150 components each, all kept: 1500 rows and values.
Solution manyRows(bool individual) {
  Solution s = both();
  s.variables = {};
  for (int32 i = 1; i <= 10; ++i) s.variables.push_back({"w" + std::to_string(i), 150});
  s.variables.push_back({"f", 3});
  std::vector<int32> endo(10, 150);
  endo.push_back(0);
  s.endogenous = {endo, {}};
  s.exogenous = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, {}};
  s.shocked = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {1, 3}};
  s.individualExogenous = s.shocked;
  s.individualEndogenous = s.endogenous;
  s.cumulativeRetained = s.endogenous;
  s.columns = {{11, 1, std::vector<float>(1500, 1.0f)}, {11, 3, std::vector<float>(1500, 2.0f)}};
  s.cumulative.assign(1500, 3.0f);
  (individual ? s.cumulativeFlag : s.individualFlag) = "n";
  return s;
}

// n columns of tax printed, over one row.
Solution columns(int32 n) {
  Solution s;
  s.modelName = "WIDE";
  s.identifier = "Many shocked components";
  s.variables = {{"out", 1}, {"tax", 30}};
  s.exogenous = {{0, 30}, {}};
  s.endogenous = {{1, 0}, {}};
  s.shocked = {{0, n}, range(1, n)};
  s.shocks.assign(static_cast<std::size_t>(n), 1.0f);
  s.cumulativeFlag = "n";
  s.individualExogenous = s.shocked;
  s.individualEndogenous = s.endogenous;
  for (int32 c = 1; c <= n; ++c) s.columns.push_back({2, c, {static_cast<float>(c)}});
  return s;
}

Solution countDisagrees() {
  Solution s = both();
  s.indsCount = 5;
  return s;
}

Solution columnMissing() {
  Solution s = both();
  s.columns.pop_back();
  return s;
}

Solution columnNotShocked() {
  Solution s = both();
  s.individualExogenous = {{0, 0, 0, 2}, {1, 2}};
  s.columns[1].component = 2;
  return s;
}

Solution truncated() {
  Solution s = both();
  s.cutTo = 1150;  // inside the last column of INDS
  return s;
}

const std::map<std::string, std::function<Solution()>>& fixtures() {
  static const std::map<std::string, std::function<Solution()>> all = {
      {"both", both},
      {"fields", fields},
      {"pages", pages},
      {"shocks", shocks},
      {"nosolutions", noSolutions},
      {"longvector", longVector},
      {"manyvariables", manyVariables},
      {"longdescription", longDescription},
      {"manyshocks", manyShocks},
      {"fewshockvalues", fewShockValues},
      {"manyrows", [] { return manyRows(true); }},
      {"manycumulativerows", [] { return manyRows(false); }},
      {"columns24", [] { return columns(24); }},
      {"columns25", [] { return columns(25); }},
      {"columns26", [] { return columns(26); }},
      {"countdisagrees", countDisagrees},
      {"columnmissing", columnMissing},
      {"columnnotshocked", columnNotShocked},
      {"truncated", truncated},
  };
  return all;
}

}  // namespace

void registerSolutionFixtures() {
  auto& builders = testsupport::fixtureBuilders();
  for (const auto& [name, make] : fixtures()) {
    builders[name] = [name, make](const std::filesystem::path& dir) {
      writeSolution(dir / (name + ".SL4"), make());
    };
  }
  builders["eq4"] = [](const std::filesystem::path& dir) {
    eq4::writeEq4(dir / "eq4.SL4", eq4::smallModel());
  };
}

}  // namespace sl4
