// SOLUTION fixtures for the print-out runs, written by runfiles'
// writeSolutionFile and registered as scenario setups under their names;
// each writes <name>.SL4 (and "eq4" writes an EQUATIONS file under that
// suffix).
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
// shocks: the cumulative column alone, no description; 18 exogenous
// variables, all shocked:
//   pair (2), s02 .. s17 (macros), tariff (60, its last three shocks equal),
//   so that the relevant shocks fill a page up to a name line and tariff
//   breaks a page inside its block.
// fulldescription: "both" with a description of 20 lines, the most it holds.
// nocreation: "fields" without its creation information.
// The other fixtures spoil "both" or "pages" in one way each (see below).
#include "sl4_fixtures.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "runfiles.hpp"
#include "scenario.hpp"

namespace sl4 {

namespace {

using runfiles::Column;
using runfiles::int32;

std::vector<int32> range(int32 from, int32 to) {
  std::vector<int32> v;
  for (int32 i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// A model without equations: what a SOLUTION file repeats of it.
eq4::Model model(std::string name, int32 version, std::string identifier,
                 std::vector<eq4::Variable> variables) {
  eq4::Model m;
  m.name = std::move(name);
  m.version = version;
  m.identifier = std::move(identifier);
  m.variables = std::move(variables);
  return m;
}

// A SOLUTION file: the model it repeats, its blocks, how many bytes are cut
// from its end, the label of a block cut off with everything after it, and
// whether its creation information is taken out.
struct Fixture {
  eq4::Model model;
  runfiles::Solution s;
  std::uintmax_t cutFromEnd = 0;
  std::string cutAtBlock = "";
  bool withoutCreation = false;
};

Fixture both() {
  Fixture f{model("SMALL", 1, "Three industries, two prices: a test model",
                  {{"x", 3}, {"p", 2}, {"y", 1}, {"f", 3}}),
            {}};
  runfiles::Solution& s = f.s;
  s.description = {"Shocks to the first and third shifters of the small model.",
                   "Individual columns for x and y; the cumulative column for all."};
  s.env = {{{0, 0, 0, 3}, {}}, {{3, 2, 1, 0}, {}}};
  s.u = 0.1f;
  s.shck = {{0, 0, 0, 2}, {1, 3}};
  s.shocks = {1.0f, -0.25f};
  s.cmnd = {{3, 2, 1, 0}, {}};
  s.inex = {{0, 0, 0, 2}, {1, 3}};
  s.innd = {{3, 0, 1, 0}, {}};
  s.individual = {{4, 1, {0.125f, 2.675f, 2.675f, 0.0f}},
                  {4, 3, {-0.004f, -1.5f, -1.5f, 999999.0f}}};
  s.cumulative = {0.121f, 1.175f, 1.175f, 0.0f, 0.1607143f, 0.8f};
  return f;
}

Fixture fields() {
  Fixture f{model("FIELDS", 2, "One column of every kind of number", {{"z", 16}, {"s", 1}}), {}};
  runfiles::Solution& s = f.s;
  s.description = {"The forms of the number fields."};
  s.env = {{{0, 1}, {}}, {{16, 0}, {}}};
  s.u = 0.25f;
  s.shck = {{0, 1}, {}};
  s.shocks = {1.0f};
  s.cmnd = {{16, 0}, {}};
  s.cumulative = {1.5f,   -1.5f,     0.004f, -0.004f,   0.0f,    0.125f, 0.005f, 2.675f,
                  0.015f, 999999.0f, 1.0e6f, -99999.0f, -1.0e5f, 1.0e8f, 3.0e9f, -3.0e9f};
  return f;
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

Fixture pages() {
  Fixture f{model("REGIONS", 7, "Population by region and wages",
                  {{"population_a", 60}, {"population_b", 100}, {"wages", 30}, {"tax", 10}}),
            {}};
  runfiles::Solution& s = f.s;
  s.description = {"Seven tax rates shocked, every row kept."};
  s.env = {{{0, 0, 0, 10}, {}}, {{60, 100, 30, 0}, {}}};
  s.u = 0.5f;
  s.shck = {{0, 0, 0, 7}, range(1, 7)};
  s.shocks = {1.0f, 0.5f, -0.5f, 2.0f, 0.25f, 1.5f, -1.0f};
  s.inex = {{0, 0, 0, 7}, range(1, 7)};
  s.innd = {{60, 35, 30, 0}, range(61, 95)};
  for (int32 c = 1; c <= 7; ++c) {
    Column col{4, c, {}};
    for (int32 r = 1; r <= 125; ++r) col.values.push_back(pageValue(r, c));
    s.individual.push_back(col);
  }
  return f;
}

Fixture shocks() {
  std::vector<eq4::Variable> vars = {{"pair", 2}};
  for (int32 i = 2; i <= 17; ++i) vars.push_back({(i < 10 ? "s0" : "s") + std::to_string(i), 1});
  vars.push_back({"tariff", 60});
  vars.push_back({"out", 3});
  Fixture f{model("TRADE", 3, "Many shocked trade variables", vars), {}};
  runfiles::Solution& s = f.s;
  std::vector<int32> exo(18, 1);
  exo[0] = 2;
  exo[17] = 60;
  exo.push_back(0);
  std::vector<int32> endo(19, 0);
  endo[18] = 3;
  s.env = {{exo, {}}, {endo, {}}};
  s.u = 0.1f;
  s.shck = s.env.orex;
  s.shocks = {0.5f, 1.5f};
  for (int32 i = 2; i <= 17; ++i) s.shocks.push_back(static_cast<float>(i));
  for (int32 k = 1; k <= 60; ++k)
    s.shocks.push_back(k <= 57 ? -0.125f * static_cast<float>(k) : -7.25f);
  s.cmnd = s.env.ornd;
  s.cumulative = {1.0f, 2.0f, 3.0f};
  return f;
}

// ---- spoiled files

Fixture noSolutions() {
  Fixture f = both();
  f.s.cumulativeFlag = "Y";  // only a lower-case "y" counts
  f.s.individualFlag = "n";
  return f;
}

Fixture longVector() {
  Fixture f = both();
  f.model.variables[2].length = 165;
  return f;
}

Fixture manyVariables() {
  Fixture f = both();
  for (int32 i = 5; i <= 76; ++i) f.model.variables.push_back({"v" + std::to_string(i), 1});
  return f;
}

Fixture fullDescription() {
  Fixture f = both();
  f.s.description.clear();
  for (int32 i = 1; i <= 20; ++i)
    f.s.description.push_back("Line " + std::to_string(i) + " of a description of twenty lines.");
  return f;
}

Fixture longDescription() {
  Fixture f = both();
  f.s.description.clear();
  for (int32 i = 1; i <= 21; ++i) f.s.description.push_back("Line " + std::to_string(i));
  return f;
}

Fixture manyShocks() {
  Fixture f = both();
  f.model.variables[3].length = 102;
  f.s.env.orex = {{0, 0, 0, 102}, {}};
  f.s.shck = {{0, 0, 0, 102}, {}};
  f.s.shocks.assign(102, 1.0f);
  return f;
}

Fixture fewShockValues() {
  Fixture f = both();
  f.s.shocks = {1.0f};
  return f;
}

// w1 .. w10 of 150 components each, all kept: 1500 rows and values.
Fixture manyRows(bool individual) {
  std::vector<eq4::Variable> vars;
  for (int32 i = 1; i <= 10; ++i) vars.push_back({"w" + std::to_string(i), 150});
  vars.push_back({"f", 3});
  Fixture f = both();
  f.model.variables = vars;
  runfiles::Solution& s = f.s;
  std::vector<int32> endo(10, 150);
  endo.push_back(0);
  s.env = {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, {}}, {endo, {}}};
  s.shck = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {1, 3}};
  s.inex = s.shck;
  s.innd = s.env.ornd;
  s.cmnd = s.env.ornd;
  s.individual = {{11, 1, std::vector<float>(1500, 1.0f)}, {11, 3, std::vector<float>(1500, 2.0f)}};
  s.cumulative.assign(1500, 3.0f);
  (individual ? s.cumulativeFlag : s.individualFlag) = "n";
  return f;
}

// n columns of tax printed, over one row.
Fixture columns(int32 n) {
  Fixture f{model("WIDE", 1, "Many shocked components", {{"out", 1}, {"tax", 30}}), {}};
  runfiles::Solution& s = f.s;
  s.env = {{{0, 30}, {}}, {{1, 0}, {}}};
  s.u = 0.1f;
  s.shck = {{0, n}, range(1, n)};
  s.shocks.assign(static_cast<std::size_t>(n), 1.0f);
  s.inex = s.shck;
  s.innd = s.env.ornd;
  for (int32 c = 1; c <= n; ++c) s.individual.push_back({2, c, {static_cast<float>(c)}});
  return f;
}

Fixture countDisagrees() {
  Fixture f = both();
  f.s.indsCount = 5;
  return f;
}

Fixture columnMissing() {
  Fixture f = both();
  f.s.individual.pop_back();
  return f;
}

Fixture columnNotShocked() {
  Fixture f = both();
  f.s.inex = {{0, 0, 0, 2}, {1, 2}};
  f.s.individual[1].component = 2;
  return f;
}

Fixture truncated() {
  Fixture f = both();
  f.cutFromEnd = 80;  // CUMS and the end of the last column of INDS
  return f;
}

Fixture noCumulative() {
  Fixture f = both();
  f.cutAtBlock = "CUMS";
  return f;
}

Fixture noCreation() {
  Fixture f = fields();
  f.withoutCreation = true;
  return f;
}

// The bytes of a written file, spoilt as the fixture says.
std::string spoilt(const Fixture& f, std::string bytes) {
  if (!f.cutAtBlock.empty()) {
    // a header record: the label and the end byte, after another record's end
    const std::size_t at = bytes.find("\xFE" + f.cutAtBlock + "\xFE");
    EXPECT_NE(at, std::string::npos) << f.cutAtBlock;
    if (at != std::string::npos) bytes.resize(at + 1);
  }
  if (f.withoutCreation) {
    // the header byte, then the header record CREI and its data record
    EXPECT_EQ(bytes.substr(1, 5), "CREI\xFE");
    std::size_t end = 6;
    while (end < bytes.size() && bytes[end] != '\xFE') end += bytes[end] == '\xFC' ? 2 : 1;
    bytes.erase(1, end);
  }
  return bytes;
}

const std::map<std::string, std::function<Fixture()>>& fixtures() {
  static const std::map<std::string, std::function<Fixture()>> all = {
      {"both", both},
      {"fields", fields},
      {"pages", pages},
      {"shocks", shocks},
      {"nosolutions", noSolutions},
      {"longvector", longVector},
      {"manyvariables", manyVariables},
      {"fulldescription", fullDescription},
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
      {"nocumulative", noCumulative},
      {"nocreation", noCreation},
  };
  return all;
}

}  // namespace

void registerSolutionFixtures() {
  auto& builders = testsupport::fixtureBuilders();
  for (const auto& entry : fixtures()) {
    builders[entry.first] = [name = entry.first, make = entry.second](
                                const std::filesystem::path& dir) {
      const Fixture f = make();
      const std::filesystem::path path = dir / (name + ".SL4");
      runfiles::writeSolutionFile(path, f.model, f.s);
      if (f.cutFromEnd > 0)
        std::filesystem::resize_file(path, std::filesystem::file_size(path) - f.cutFromEnd);
      if (!f.cutAtBlock.empty() || f.withoutCreation)
        testsupport::writeAll(path, spoilt(f, testsupport::readAll(path)));
    };
  }
  builders["eq4"] = [](const std::filesystem::path& dir) {
    eq4::writeEq4(dir / "eq4.SL4", eq4::smallModel());
  };
}

void registerDrumoFixtures(const std::string& drumo) {
  testsupport::fixtureBuilders()["drumo-small"] = [drumo](const std::filesystem::path& dir) {
    eq4::writeEq4(dir / "small.EQ4", eq4::smallModel());
    // f exogenous, no file saved, U 0.1; f1 and f3 shocked by 1 and 2 typed
    // in; every result kept
    const testsupport::RunResult r = testsupport::runProgram(
        drumo, dir,
        "small\nsmall\nn\nn\nn\nn\na\nn\n0.1\ns\ns\n2\n1 3\nn\nn\ninput\n1.0 2.0\na\na\na\n"
        "The small model: shifters f1 and f3 shocked by 1 and 2.\n**end\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" END OF STAGE 5."), std::string::npos) << r.out;
  };
}

}  // namespace sl4
