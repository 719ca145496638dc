// Listings of component sets on the terminal and on a unit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "dialogue/listings.hpp"
#include "scenario.hpp"
#include "terminal.hpp"

namespace {

using plat::Text;
using testsupport::FakeTerminal;
using testsupport::lines;
using Ints = std::vector<int>;

// GoogleTest builds a new fixture for each test, so errval starts blank every time. Entries of
// names and len belong together by position, and a count equal to the entry in len means that the
// variable is complete.
struct Listing : ::testing::Test {
  std::vector<Text<15>> names = {Text<15>("XDOT"), Text<15>("gdp"), Text<15>("Prices"),
                                 Text<15>("labour")};
  const Ints len = {3, 1, 8, 4};
  Text<70> errval;

  // Counts and list must agree: the list holds numbers just for variables that are partly in the
  // set, one variable after the other. The list is passed exactly full, with its own size given
  // for both size arguments.
  void whichc(int unit, const Ints& cnt, const Ints& list) {
    dialogue::WHICHC(unit, 4, plat::textArray(names), len, cnt, static_cast<int>(list.size()),
                     static_cast<int>(list.size()), list, "retained", 80, errval);
  }
};

// Counts 3, 1, 4, 0 add up to the total of 8. XDOT and gdp are complete and use no list entries,
// Prices takes the four numbers 1, 2, 3, 7, and labour, with none, gets no line. On the unit a
// line begins with one blank more than on the terminal.
TEST_F(Listing, ToAUnitEveryLineKeepsItsFirstCharacter) {
  const std::filesystem::path dir = testsupport::makeScratchDir();
  const std::string path = (dir / "set.txt").string();
  // The rest of the test needs an open unit, so a failure to open ends it here.
  ASSERT_EQ(plat::openNew(32, path, plat::Form::Formatted), 0);
  FakeTerminal term;
  whichc(32, {3, 1, 4, 0}, {1, 2, 3, 7});
  // Closed before the file is read back, so that what was written has reached it.
  EXPECT_EQ(plat::closeUnit(32, false), 0);
  EXPECT_EQ(errval.trimmed(), "");
  EXPECT_EQ(term.output(), "");
  // Binary mode keeps the "\r\n" endings as they are stored on platforms that would translate
  // them.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "\r\n"
                   "  TOTAL NUMBER OF retained VARIABLES IS:       8\r\n"
                   "    THEY ARE AS FOLLOWS:\r\n"
                   "\r\n"
                   " All     3 components of XDOT           \r\n"
                   " All     1 components of gdp            \r\n"
                   " Just     4 of the     8 components of Prices          -- namely components:\r\n"
                   "   1 - 3, 7" + std::string(71, ' ') + "\r\n");
  std::filesystem::remove_all(dir);
}

TEST_F(Listing, AnEmptySetShowsItsTotalOnly) {
  FakeTerminal term;
  whichc(0, {0, 0, 0, 0}, {});
  EXPECT_EQ(term.output(), lines({"", " TOTAL NUMBER OF retained VARIABLES IS:       0",
                                  "   THEY ARE AS FOLLOWS:", ""}));
}

// The total is summed and printed before the counts are checked, so it includes the negative one:
// 3 - 1 = 2. The complete XDOT is still listed; then gdp fails the test that 0 is not greater than
// -1, and the later variables are not reached.
TEST_F(Listing, AMarkedSetFailsAtTheFirstNegativeCount) {
  FakeTerminal term;
  whichc(0, {3, -1, 0, 0}, {});
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 1  POSITION: 110");
  EXPECT_EQ(term.output(),
            lines({"", " TOTAL NUMBER OF retained VARIABLES IS:       2", "   THEY ARE AS FOLLOWS:", "",
                   "All     3 components of XDOT           ", "",
                   " (ERROR RETURN FROM ROUTINE: TSTLEI)", "",
                   " One integer with value            0",
                   " should not have been greater than           -1", "  ", "",
                   " (ERROR RETURN FROM ROUTINE: WHICHC)", " (E--TYPE: 1  POSITION: 110)", ""}));
}

// The argument before the line length is the number of list entries used by earlier variables.
// XDOT has 2 of 3 components and uses two entries, so Prices starts after 2. Its five entries
// bring the offset for labour to 7, the end of the list, which does no harm because labour is
// complete and needs no numbers.
TEST_F(Listing, AvailableComponentsOfOneVariable) {
  FakeTerminal term;
  const Ints cnt = {2, 1, 5, 4}, list = {1, 3, 2, 3, 5, 7, 8};
  dialogue::AVLC("exogenous", 4, 3, plat::textArray(names), len, cnt, 7, 7, list, 2, 30, errval);
  dialogue::AVLC(" ", 4, 4, plat::textArray(names), len, cnt, 7, 7, list, 7, 30, errval);
  // Compared before the failing call below, whose report would add further lines to the output.
  EXPECT_EQ(term.output(),
            lines({"  ", "Just      5 of the      8 components of variable: Prices          are ",
                   "   exogenous. These are components numbered:", "  2, 3, 5, 7, 8                ",
                   "  ", "  ", "Variable: labour          has      4 components.", "  "}));
  // a variable with nothing available is a caller's fault
  dialogue::AVLC("exogenous", 4, 2, plat::textArray(names), len, Ints{2, 0, 5, 4}, 7, 7, list, 2,
                 30, errval);
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 1  POSITION: 110");
}

}  // namespace
