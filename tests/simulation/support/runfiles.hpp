// Files for whole runs of DRUMO and TALVIX: old ENVIRONMENT, LU and SOLUTION
// files written through the library's own writers in the layouts that DRUMO
// writes them (files/layouts.hpp), more fixture models, and the scenario
// setups that place them in a run's scratch directory.
//
// Setups (registerRunFixtures also registers eq4's "small-model" and
// "tiny-model"):
//   small-environment       small.EN4: the small model, f exogenous
//   small-lu                small.LU4: the same environment, U = 0.25
//   small-lu-without-uval   nouval.LU4: blocks 1 to 5 only
//   small-version2-lu       version2.LU4: the environment under version 2
//   small-version2-environment  version2.EN4: likewise
//   small-solution          small.SL4: a whole SOLUTION file of the small
//                           model (f exogenous, f1 and f3 shocked)
//   tiny-environment        tiny.EN4: the tiny model, a2 and a3 exogenous
//   shocks-model            shocks.EQ4 and shocks.EN4 (see shocksModel)
//   broken-model            broken.EQ4: the small model without its NROW block
//   long-name-model         the small model under a name of 58 characters
//   big-model               big.EQ4 and big.EN4 (see bigModel)
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "eq4_writer.hpp"
#include "files/layouts.hpp"
#include "scenario.hpp"

namespace runfiles {

namespace fs = std::filesystem;
using eq4::int32;

// A component set: one count per vector variable and the list.
struct Set {
  std::vector<int32> counts;
  std::vector<int32> list;
};

// The set holding the named variables of the model whole.
Set whole(const eq4::Model& m, const std::vector<std::string>& names);
// The complement of a set within all components of the model.
Set complement(const eq4::Model& m, const Set& s);

struct Environment {
  Set orex;
  Set ornd;
};

// The environment in which the named variables are exogenous, whole.
Environment exogenous(const eq4::Model& m, const std::vector<std::string>& names);

// An ENVIRONMENT file: CREI, MODL, VARS, OREX, ORND.
void writeEnvironmentFile(const fs::path& path, const eq4::Model& m, const Environment& env);

// An LU file as far as stage 1 reads it: the environment's five blocks, then
// UVAL with u when wanted.
void writeLuFile(const fs::path& path, const eq4::Model& m, const Environment& env, bool uval,
                 float u);

// One solution column of the INDS block.
struct Column {
  int32 variable = 0;
  int32 component = 0;
  std::vector<float> values;
};

// The whole of a SOLUTION file. The cumulative flag is "y" when cmnd has
// components, the individual flag when inex has, unless a flag is given;
// CMND, INEX, INND, INDS and CUMS are written when their flag is "y".
// TENDRET is the length of the columns' values unless a count is given.
// Arrays longer than DRUMO's capacities are written whole.
struct Solution {
  std::vector<std::string> description;
  Environment env;
  float u = 0.0f;
  Set shck;
  std::vector<float> shocks;
  Set cmnd, inex, innd;
  files::SlvsRecord slvs;
  std::vector<int32> blkend;
  std::vector<Column> individual;  // in variable, then component order
  std::vector<float> cumulative;
  std::string cumulativeFlag;  // given flags (empty: from cmnd and inex)
  std::string individualFlag;
  int32 indsCount = -1;  // given count records (negative: TENDRET)
  int32 cumsCount = -1;
};

void writeSolutionFile(const fs::path& path, const eq4::Model& m, const Solution& s);

// shocks: g (4), h (10), k (3), j (2), m (1, macro) and z (3); 12
// equations. Its ENVIRONMENT file makes g, h7, k, j and m exogenous and the
// other components of h and z endogenous, each endogenous column a 1 in an
// equation of its own; every exogenous column is -1 in equation 1.
const eq4::Model& shocksModel();
// big: exogenous u (84) and v (30), endogenous w (1), 1 equation.
const eq4::Model& bigModel();

// The small model's SOLUTION file of the setup "small-solution".
const Solution& smallSolution();

// The 58 characters of the long-name-model's file name (before ".EQ4").
inline const std::string LONG_NAME = "A23456789B23456789C23456789D23456789E23456789F23456789G234";

// Registers every setup above; call once before running scenarios.
void registerRunFixtures();

// A run of a program in a scratch directory of its own with scripted input
// lines; the setups and the given files (their bytes as given) are placed
// there first. The directory is removed afterwards unless the test failed.
// A fresh scratch directory with the given setups in place.
fs::path preparedDir(const std::vector<std::string>& setups);
// Answer lines as typed, each ended by a line ending.
std::string typedLines(const std::vector<std::string>& input);

class ScratchRun {
 public:
  using Given = std::vector<std::pair<std::string, std::string>>;
  ScratchRun(const std::string& exe, const std::vector<std::string>& setups,
             const std::vector<std::string>& input, const Given& given = {});
  ~ScratchRun();
  ScratchRun(const ScratchRun&) = delete;
  ScratchRun& operator=(const ScratchRun&) = delete;

  bool exists(std::string_view name) const { return fs::exists(dir / name); }
  std::string bytes(std::string_view name) const;

  fs::path dir;
  testsupport::RunResult result;
};

}  // namespace runfiles
