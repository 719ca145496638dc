// TALVIX runs from scripted answers on SOLUTION fixtures, compared with
// checked transcripts and PRINT files.
#include <gtest/gtest.h>

#include "scenario.hpp"
#include "sl4_fixtures.hpp"

namespace {

const bool registered =
    (sl4::registerSolutionFixtures(), sl4::registerDrumoFixtures(DRUMO_EXE), true);

class TalvixScenario : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(TalvixScenario, TranscriptAndFiles) {
  ASSERT_TRUE(registered);
  testsupport::checkScenario(testsupport::loadScenario(GetParam()),
                             {{"drumo", DRUMO_EXE}, {"talvix", TALVIX_EXE}});
}

INSTANTIATE_TEST_SUITE_P(Scenarios, TalvixScenario,
                         ::testing::ValuesIn(testsupport::scenarioFiles(TESTS_DIR "/scenarios")),
                         testsupport::ScenarioName());

}  // namespace
