// DRUMO runs from scripted answers, compared with checked transcripts.
#include <gtest/gtest.h>

#include "runfiles.hpp"
#include "scenario.hpp"

namespace {

class DrumoScenario : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(DrumoScenario, TranscriptAndFiles) {
  runfiles::registerRunFixtures();
  testsupport::checkScenario(testsupport::loadScenario(GetParam()),
                             {{"drumo", DRUMO_EXE}, {"talvix", TALVIX_EXE}});
}

// The scenario files are listed when the tests are set up, each becoming a test of its own. Both
// programs are offered by name, so one scenario can run drumo and then talvix.
INSTANTIATE_TEST_SUITE_P(Scenarios, DrumoScenario,
                         ::testing::ValuesIn(testsupport::scenarioFiles(TESTS_DIR "/scenarios")),
                         testsupport::ScenarioName());

}  // namespace
