// The component-set menus driven as a user would: each scenario file in
// scenarios/ gives the call (header lines "setup: <key> <value>"), the typed
// lines and the whole expected transcript.
//
// Keys: letters (the letters offered), kind and tobe (quoted texts),
// available (counts, "/", list entries), capacity (list capacity, default
// 101), linelen (default 80); expected: "expect chosen" (counts, "/", list),
// "expect total", "expect error" (the error value; without it none).
// Fixture: XDOT (3 components), gdp (1, a macro), Prices (8), labour (4).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "dialogue/menus.hpp"
#include "scenario.hpp"
#include "terminal.hpp"

namespace {

namespace fs = std::filesystem;
using dialogue::failed;
using plat::Text;
using Ints = std::vector<int>;

constexpr int NVAR = 4;
// Equal to the 8 components of Prices, the longest variable of the fixture.
constexpr int WORKCAP = 8;

// A component set in the two parts that the menus use: a count per variable, and the numbers of
// the components for variables not wholly in the set.
struct SetText {
  Ints counts;
  Ints list;
};

// Reads "3 0 2 4 / 1 5" as counts 3, 0, 2, 4 and list 1, 5. Without a "/" the list stays empty. A
// word that does not begin with a number makes std::stoi throw.
SetText parseSet(const std::string& s) {
  SetText set;
  std::istringstream in(s);
  Ints* into = &set.counts;
  for (std::string word; in >> word;) {
    if (word == "/") {
      into = &set.list;
    } else {
      into->push_back(std::stoi(word));
    }
  }
  return set;
}

// Cuts at the first and the last quote, so blanks at the ends and quotes inside the text survive.
// Text with no quote, or with a single one, is returned unchanged.
std::string unquote(const std::string& s) {
  const std::size_t a = s.find('\''), b = s.rfind('\'');
  return a == std::string::npos || b == a ? s : s.substr(a + 1, b - a - 1);
}

// The defaults double as "not asked for": without its header line the chosen set is not compared,
// a total of -1 is not checked, and an empty error means that the call must succeed.
struct Call {
  std::string letters, kind, tobe;
  SetText available;
  int capacity = 101;
  int linelen = 80;
  bool expectChosen = false;
  SetText chosen;
  int total = -1;
  std::string error;
};

// Splits a line at its first blank, and an "expect" line a second time: "expect total 5" gives the
// value "total 5", then the key "total" and the value "5". An unknown key fails the test but
// parsing goes on, so further wrong lines are reported too.
Call parseCall(const testsupport::Scenario& sc) {
  Call c;
  for (const std::string& line : sc.setups) {
    std::string key = line.substr(0, line.find(' '));
    // The size test guards a key without a value: substr would throw for a start beyond the end of
    // the line.
    std::string value = line.size() > key.size() ? line.substr(key.size() + 1) : "";
    if (key == "expect") {
      key = value.substr(0, value.find(' '));
      value = value.size() > key.size() ? value.substr(key.size() + 1) : "";
      if (key == "chosen") {
        c.expectChosen = true;
        c.chosen = parseSet(value);
      } else if (key == "total") {
        c.total = std::stoi(value);
      } else if (key == "error") {
        c.error = value;
      } else {
        ADD_FAILURE() << "unknown expectation " << line;
      }
    } else if (key == "letters") {
      c.letters = value;
    } else if (key == "kind") {
      c.kind = unquote(value);
    } else if (key == "tobe") {
      c.tobe = unquote(value);
    } else if (key == "available") {
      c.available = parseSet(value);
    } else if (key == "capacity") {
      c.capacity = std::stoi(value);
    } else if (key == "linelen") {
      c.linelen = std::stoi(value);
    } else {
      ADD_FAILURE() << "unknown key " << line;
    }
  }
  return c;
}

class Menu : public ::testing::TestWithParam<fs::path> {};

TEST_P(Menu, TranscriptAndChosenSet) {
  const testsupport::Scenario sc = testsupport::loadScenario(GetParam());
  SCOPED_TRACE(sc.path);
  ASSERT_EQ(sc.program, "CHSBST");
  const Call c = parseCall(sc);
  // CHSBST is told that there are NVAR variables, so a header with fewer counts would have it read
  // past the vector.
  ASSERT_EQ(c.available.counts.size(), static_cast<std::size_t>(NVAR));

  std::vector<Text<15>> names = {Text<15>("XDOT"), Text<15>("gdp"), Text<15>("Prices"),
                                 Text<15>("labour")};
  const Ints len = {3, 1, 8, 4};
  Ints availCnt = c.available.counts;
  Ints availList = c.available.list;
  // The list is given its full capacity, with zeros after the entries in use. CHSBST learns the
  // number in use from a separate argument, taken from the header and not from the resized vector.
  availList.resize(static_cast<std::size_t>(c.capacity), 0);
  // the chosen set starts with values that every choice must overwrite
  Ints chosenCnt(NVAR, 99), chosenList(static_cast<std::size_t>(c.capacity), -7);
  int chosenNlist = -1, nchosen = -1;
  Ints work(WORKCAP, 0);
  Text<70> errval;

  // Built before the call so that the typed lines are waiting when the menu first reads.
  testsupport::FakeTerminal term(sc.input);
  dialogue::CHSBST(c.kind, c.tobe, c.letters, NVAR, plat::textArray(names), len, c.capacity,
                   "MMAXLIST", availCnt, static_cast<int>(c.available.list.size()), availList,
                   chosenCnt, chosenNlist, chosenList, nchosen, WORKCAP, work, c.linelen, errval);

  EXPECT_EQ(testsupport::showControls(term.output()), sc.output);
  EXPECT_EQ(errval.trimmed(), c.error);
  EXPECT_EQ(term.remainingInput(), "") << "input left unread";
  // The available counts must come back unchanged from a successful call; after an expected error
  // they are not compared.
  if (c.error.empty()) {
    EXPECT_EQ(availCnt, c.available.counts) << "available set changed";
  }
  if (c.expectChosen) {
    EXPECT_EQ(chosenCnt, c.chosen.counts);
    // An assertion and not an expectation, because the next line uses this number to form a range:
    // the initial -1 would point before the start of the list. Entries beyond the range are not
    // compared.
    ASSERT_EQ(chosenNlist, static_cast<int>(c.chosen.list.size()));
    EXPECT_EQ(Ints(chosenList.begin(), chosenList.begin() + chosenNlist), c.chosen.list);
  }
  if (c.total >= 0) {
    EXPECT_EQ(nchosen, c.total);
  }
}

// The directory is searched when the tests are registered, so a new scenario file becomes a test
// of its own. A file for another program would fail the check of the program name.
INSTANTIATE_TEST_SUITE_P(Scenarios, Menu,
                         ::testing::ValuesIn(testsupport::scenarioFiles(TESTS_DIR "/scenarios")),
                         testsupport::ScenarioName());

}  // namespace
