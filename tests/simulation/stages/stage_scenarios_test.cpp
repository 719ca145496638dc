// Whole runs of DRUMO that end in stages 2 to 5, compared with checked
// transcripts: the error exit's lines and which files it leaves.
#include <gtest/gtest.h>

#include "models.hpp"
#include "runfiles.hpp"
#include "scenario.hpp"

namespace stagetest {
namespace {

namespace fs = std::filesystem;

// Models whose left-hand side (x endogenous, s exogenous) stage 3 or 4
// refuses, and a folder in the way of the scratch file.
void registerStageFixtures() {
  auto& builders = testsupport::fixtureBuilders();
  const auto model = [&](std::string setup, std::string file, eq4::Model m) {
    builders[setup] = [file, m](const fs::path& dir) { eq4::writeEq4(dir / file, m); };
  };
  model("zero-column-model", "zero.EQ4",
        modelOf("ZERO", 1, "x(3) has no entry", {{"x", 3}, {"s", 1}},
                {{{1.0f, "x(1)"}, {1.0f, "s"}},
                 {{1.0f, "x(2)"}, {1.0f, "x(1)"}},
                 {{1.0f, "x(2)"}, {-1.0f, "x(1)"}}}));
  model("structural-model", "struct.EQ4",
        modelOf("STRUCT", 1, "rows 2 and 3 only in x(1)", {{"x", 3}, {"s", 1}},
                {{{1.0f, "x(1)"}, {1.0f, "x(2)"}, {1.0f, "x(3)"}, {1.0f, "s"}},
                 {{1.0f, "x(1)"}},
                 {{2.0f, "x(1)"}}}));
  model("numerical-model", "numer.EQ4",
        modelOf("NUMER", 1, "two proportional rows", {{"x", 2}, {"s", 1}},
                {{{1.0f, "x(1)"}, {1.0f, "x(2)"}, {1.0f, "s"}}, {{2.0f, "x(1)"}, {2.0f, "x(2)"}}}));
  builders["scratch-name-taken"] = [](const fs::path& dir) { fs::create_directory(dir / "out.RH4"); };
}

class StageScenario : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(StageScenario, TranscriptAndFiles) {
  runfiles::registerRunFixtures();
  registerStageFixtures();
  testsupport::checkScenario(testsupport::loadScenario(GetParam()),
                             {{"drumo", DRUMO_EXE}, {"talvix", TALVIX_EXE}});
}

INSTANTIATE_TEST_SUITE_P(Scenarios, StageScenario,
                         ::testing::ValuesIn(testsupport::scenarioFiles(TESTS_DIR "/scenarios")),
                         testsupport::ScenarioName());

}  // namespace
}  // namespace stagetest
