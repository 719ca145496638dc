// In-process runs of DRUMO's stages 2 to 5: a test fixture that leaves a Run
// as stage 1 would (model read from its EQUATIONS file, sets, shocks, U,
// description, SOLUTION file created, an LU file started or an old one
// open), then runs the later stages and the error exit as the main program
// does, in a scratch directory, with the terminal captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "plan.hpp"
#include "solution_file.hpp"
#include "simulation/drumo.hpp"
#include "terminal.hpp"

namespace stagetest {

namespace fs = std::filesystem;

// File names of an in-process run.
inline constexpr std::string_view SOLUTION_FILE = "sol.SL4";
inline constexpr std::string_view SCRATCH_FILE = "sol.RH4";
inline constexpr std::string_view LU_FILE = "keep.LU4";

struct RunSetup {
  bool saveLU = false;   // an LU file started in stage 1 (saved as keep.LU4)
  std::string oldLU;     // take the factors from this LU file instead of stage 4
};

inline RunSetup savingLU() {
  RunSetup s;
  s.saveLU = true;
  return s;
}
inline RunSetup fromOldLU(std::string name) {
  RunSetup s;
  s.oldLU = std::move(name);
  return s;
}

class StageRun : public ::testing::Test {
 public:
  fs::path file(std::string_view name) const { return dir / name; }

 protected:
  void SetUp() override;
  void TearDown() override;

  // A new run in the same directory: units closed, the solver state and the
  // run's data as at program start.
  void restart();
  // The run as stage 1 leaves it.
  void prepare(const Plan& plan, const RunSetup& setup = {});
  // Stages 2 to 5 and the normal end, or the error exit: the terminal output
  // from the start of stage 2; exitFlow is how the stages ended.
  std::string runStages();
  // The terminal output of a call, from where it starts.
  std::string shown();

  fs::path dir;
  fs::path previous;
  std::unique_ptr<testsupport::FakeTerminal> term;
  std::unique_ptr<drumo::Run> run;
  int exitStatus = -1;
  bool failed = false;  // the run went through the error exit

 private:
  std::size_t seen_ = 0;
};

using testsupport::lines;

// A free-form line of a text and an integer in 12 columns.
inline std::string withInt(std::string_view text, int32 v) {
  const std::string n = std::to_string(v);
  return std::string(text) + std::string(n.size() < 12 ? 12 - n.size() : 0, ' ') + n;
}

// Test names of parameterised cases: the case's name field.
struct CaseName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return info.param.name;
  }
};

}  // namespace stagetest
