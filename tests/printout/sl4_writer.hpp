// Writer of SOLUTION files for tests, built with the library's own writers
// (creation block, model and UVAL and CINA records, headed arrays, stored
// component sets, count and key records) in the block order that DRUMO
// writes. A file can be spoiled on purpose: blocks left out, counts or
// columns that disagree with the sets, the bytes cut short.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "eq4_writer.hpp"

namespace sl4 {

using int32 = std::int32_t;

struct Set {
  std::vector<int32> counts;  // one per vector variable
  std::vector<int32> list;    // components of the variables taken in part
};

using eq4::Variable;

// A solution column of INDS: its key and its values.
struct Column {
  int32 variable = 0;
  int32 component = 0;
  std::vector<float> values;
};

struct Solution {
  bool crei = true;  // with the creation block of DRUMO
  std::string modelName = "SMALL";
  int32 version = 1;
  std::string identifier = "Three industries, two prices: a test model";
  std::vector<std::string> description;
  std::vector<Variable> variables;
  Set exogenous, endogenous, shocked;
  std::vector<float> shocks;
  float U = 0.1f;
  std::string cumulativeFlag = "y";
  std::string individualFlag = "y";
  Set cumulativeRetained, individualExogenous, individualEndogenous;
  // INDS: each column after its variable's record; the count record holds
  // indsCount, or the number of values of the first column when negative
  std::vector<Column> columns;
  int32 indsCount = -1;
  // CUMS: the cumulative column
  std::vector<float> cumulative;
  int32 cumsCount = -1;
  // labels of blocks left out
  std::vector<std::string> omit;
  // the file cut to this many bytes (none when negative)
  std::int64_t cutTo = -1;
};

void writeSolution(const std::filesystem::path& path, const Solution& s);

// Registers the SOLUTION fixtures (see sl4_fixtures.cpp) as scenario
// setups; call once before running scenarios.
void registerSolutionFixtures();

}  // namespace sl4
