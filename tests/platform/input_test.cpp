/*
 * Checks how line reads and free-format reads take their input: from a fake terminal, from a
 * standard input that is really closed, and from a text file opened on a unit. The fake terminal
 * is loaded with the input as one string, and the table-driven test also asks it what was not
 * consumed. Tests that close descriptor 0 do so in a forked child, so the test process keeps its
 * own. The free reads share one rule: targets change only when the whole read succeeds, and an
 * empty item leaves its target alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "child.hpp"
#include "platform/platform.hpp"
#include "scenario.hpp"
#include "terminal.hpp"

namespace plat {
// Stands in namespace plat because googletest finds PrintTo through the namespace of the
// argument's type; in the unnamed namespace below it would not be found for ReadStatus.
void PrintTo(ReadStatus st, std::ostream* os) {
  *os << (st == ReadStatus::Ok ? "Ok" : st == ReadStatus::Error ? "Error" : "End");
}
}  // namespace plat

namespace {

using plat::ReadStatus;
using testsupport::FakeTerminal;

TEST(ReadLine, TerminalLinesAndEndOfInput) {
  FakeTerminal term("one\r\n\ntwo");
  std::string line;
  EXPECT_EQ(plat::readLine(plat::TERMINAL, line), ReadStatus::Ok);
  EXPECT_EQ(line, "one\r");  // the fake keeps bytes; the stdin reader drops CR
  EXPECT_EQ(plat::readLine(plat::TERMINAL, line), ReadStatus::Ok);
  EXPECT_EQ(line, "");
  // A two-character target gets "tw" from "two" and the read is still Ok, as is the missing
  // newline after the last line. The cut-off "o" is dropped with its line, so the next read meets
  // the end instead of a line "o".
  plat::Text<2> t;
  EXPECT_EQ(plat::readLine(plat::STDIN_UNIT, t), ReadStatus::Ok);
  EXPECT_EQ(t.view(), "tw");
  EXPECT_EQ(plat::readLine(plat::TERMINAL, line), ReadStatus::End);
}

// A program started with its standard input closed meets the end of input,
// as with an empty one.
TEST(ClosedStandardInput, IsTheEndOfInput) {
  const auto dir = testsupport::makeScratchDir();
  const auto r = platformtest::runInChild(dir, [] {
    close(STDIN_FILENO);
    std::string line;
    int ints[2] = {7, 7};
    const bool lineEnd = plat::readLine(plat::TERMINAL, line) == ReadStatus::End;
    // The end of input is not used up by the first read: a second one, of the other kind, has to
    // meet it again.
    const bool againEnd = plat::readFree(plat::TERMINAL, {ints[0], ints[1]}) == ReadStatus::End;
    return lineEnd && againEnd ? 0 : 1;
  });
  EXPECT_EQ(r.status, 0);
  std::filesystem::remove_all(dir);
}

// Nor does a file opened later take the place of the closed input.
TEST(ClosedStandardInput, IsNotReplacedByAFileOpenedLater) {
  const auto dir = testsupport::makeScratchDir();
  testsupport::writeAll(dir / "data", "not for the terminal\r\n");
  const auto r = platformtest::runInChild(dir, [] {
    // POSIX gives a newly opened file the lowest free descriptor, which after this close is 0. The
    // close must therefore come before startRun and openOld, or the test would not create the
    // situation it checks.
    close(STDIN_FILENO);
    plat::startRun();
    if (plat::openOld(30, "data", plat::Form::Formatted) != 0) return 2;
    std::string line;
    const bool end = plat::readLine(plat::TERMINAL, line) == ReadStatus::End;
    // Reading the file after the terminal shows that its first line is still there, so the
    // terminal read took nothing from it.
    if (plat::readLine(30, line) != ReadStatus::Ok || line != "not for the terminal") return 3;
    return end ? 0 : 1;
  });
  EXPECT_EQ(r.status, 0);
  std::filesystem::remove_all(dir);
}

struct IntCase {
  std::string name;
  std::string input;
  ReadStatus status;
  std::vector<int> values;  // after the read, starting from all -1 (a failed read keeps them)
  std::string left;         // input lines not consumed
  friend void PrintTo(const IntCase& c, std::ostream* os) { *os << c.name; }
};

class FreeInts : public ::testing::TestWithParam<IntCase> {};

TEST_P(FreeInts, ReadsItemsOverLines) {
  const IntCase& c = GetParam();
  FakeTerminal term(c.input);
  // The length of the expected list also sets how many items are asked for, three in each case of
  // the table.
  std::vector<int> v(c.values.size(), -1);
  EXPECT_EQ(plat::readFreeInts(plat::TERMINAL, v), c.status);
  EXPECT_EQ(v, c.values);
  // A read uses up whole lines, also when it fails: "1 x 3" stops at the x, yet only "more" is
  // left for the next read.
  EXPECT_EQ(term.remainingInput(), c.left);
}

// A count before a star repeats the item after it, and with nothing after the star it stands for
// that many empty items: "2* 9" skips two targets, which stay -1, and puts 9 in the third. A comma
// ending a line adds no empty item, so "1," followed by "2,3" gives 1, 2, 3. Once the last target
// is filled, the rest of that line is not examined, which is why junk there is no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeInts,
    ::testing::Values(
        IntCase{"Blanks", "1 2 3\n", ReadStatus::Ok, {1, 2, 3}, ""},
        IntCase{"Commas", "1,2 , 3\n", ReadStatus::Ok, {1, 2, 3}, ""},
        IntCase{"OverLinesRestOfLastSkipped", "1\n\n2\n3 4 5\nnext\n", ReadStatus::Ok, {1, 2, 3},
                "next\n"},
        IntCase{"Repeat", "3*7\n", ReadStatus::Ok, {7, 7, 7}, ""},
        IntCase{"RepeatThenSignedValue", "2*7 +8\n", ReadStatus::Ok, {7, 7, 8}, ""},
        IntCase{"EmptyItemKeepsValue", "1,,3\n", ReadStatus::Ok, {1, -1, 3}, ""},
        IntCase{"LeadingComma", ",2,3\n", ReadStatus::Ok, {-1, 2, 3}, ""},
        IntCase{"RepeatedEmptyItems", "2* 9\n", ReadStatus::Ok, {-1, -1, 9}, ""},
        IntCase{"CommaAtLineEnd", "1,\n2,3\n", ReadStatus::Ok, {1, 2, 3}, ""},
        IntCase{"TabsAndJunkAfterTheLast", "\t-4\t5 6 junk\n", ReadStatus::Ok, {-4, 5, 6}, ""},
        // a repeat reaching past the values asked for gives the values needed
        IntCase{"RepeatPastTheEnd", "4*1\nnext\n", ReadStatus::Ok, {1, 1, 1}, "next\n"},
        IntCase{"RepeatPastTheEndAfterAValue", "1 3*2\n", ReadStatus::Ok, {1, 2, 2}, ""},
        IntCase{"EmptyRepeatPastTheEnd", "4*\n", ReadStatus::Ok, {-1, -1, -1}, ""},
        IntCase{"LargestRepeat", "2147483647*5 x\n", ReadStatus::Ok, {5, 5, 5}, ""},
        IntCase{"RepeatPastTheEndOnALaterLine", "1\n5*3 junk\nnext\n", ReadStatus::Ok, {1, 3, 3},
                "next\n"},
        IntCase{"UnreadableItem", "1 x 3\nmore\n", ReadStatus::Error, {-1, -1, -1}, "more\n"},
        IntCase{"RealForInteger", "1.5 2 3\n", ReadStatus::Error, {-1, -1, -1}, ""},
        IntCase{"IntegerTooLarge", "99999999999 2 3\n", ReadStatus::Error, {-1, -1, -1}, ""},
        IntCase{"UnreadableValueInALongRepeat", "4*x\n", ReadStatus::Error, {-1, -1, -1}, ""},
        IntCase{"RepeatCountTooLarge", "99999999999*1\n", ReadStatus::Error, {-1, -1, -1}, ""},
        IntCase{"ZeroRepeat", "0*1 2 3\n", ReadStatus::Error, {-1, -1, -1}, ""},
        IntCase{"EndOfInputMidway", "1 2\n", ReadStatus::End, {-1, -1, -1}, ""},
        IntCase{"NoInput", "", ReadStatus::End, {-1, -1, -1}, ""}),
    [](const auto& c) { return c.param.name; });

TEST(FreeReals, FormsOfRealNumbers) {
  FakeTerminal term("1 2.5 -.5 5. 1e2 1.5D-1 +3E+1\n");
  std::vector<float> v(7);
  ASSERT_EQ(plat::readFreeReals(plat::TERMINAL, v), ReadStatus::Ok);
  // The vectors are compared exactly, so each number must convert to the same float as the
  // literal; 1.5D-1, with D as the exponent letter, must equal 0.15f.
  EXPECT_EQ(v, (std::vector<float>{1.0f, 2.5f, -0.5f, 5.0f, 100.0f, 0.15f, 30.0f}));
}

TEST(FreeReals, UnreadableForms) {
  // 1e39 is well formed but beyond the largest float, about 3.4e38, so it must be an error and not
  // infinity. Each form gets a fresh fake terminal, so nothing is carried over from the one
  // before.
  for (const char* bad : {".", "1e", "e5", "1..2", "1e5x", "1e39", "nan", "--1"}) {
    FakeTerminal term(std::string(bad) + "\n");
    float v = 0;
    EXPECT_EQ(plat::readFree(plat::TERMINAL, {v}), ReadStatus::Error) << bad;
  }
}

TEST(FreeReals, MixedTargets) {
  // The second line has a good 5 for n before the x that fails for u. If items were stored as they
  // were read, n would be 5 after it, and the empty item on the third line would keep that 5.
  FakeTerminal term("3 0.25\n5 x\n, 0.5\n");
  int n = 0;
  float u = 0;
  ASSERT_EQ(plat::readFree(plat::TERMINAL, {n, u}), ReadStatus::Ok);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(u, 0.25f);
  // a read that fails stores nothing: the empty item then keeps the 3
  EXPECT_EQ(plat::readFree(plat::TERMINAL, {n, u}), ReadStatus::Error);
  EXPECT_EQ(n, 3);
  ASSERT_EQ(plat::readFree(plat::TERMINAL, {n, u}), ReadStatus::Ok);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(u, 0.5f);
}

TEST(FreeReals, FromATextFile) {
  const auto dir = testsupport::makeScratchDir();
  const std::string name = (dir / "shocks").string();
  // Binary mode writes the CR LF line ends exactly as given; the line read then has to return
  // "CREI" without the CR.
  std::ofstream(name, std::ios::binary) << "CREI\r\n1.5 2\r\n3\r\n";
  ASSERT_EQ(plat::openOld(32, name, plat::Form::Formatted), 0);
  std::string first;
  EXPECT_EQ(plat::readLine(32, first), ReadStatus::Ok);
  EXPECT_EQ(first, "CREI");
  std::vector<float> v(3);
  EXPECT_EQ(plat::readFreeReals(32, v), ReadStatus::Ok);
  EXPECT_EQ(v, (std::vector<float>{1.5f, 2.0f, 3.0f}));
  // The read before took 1.5 and 2 from one line and 3 from the next, which was the last, so even
  // a single further item meets the end.
  EXPECT_EQ(plat::readFree(32, {v[0]}), ReadStatus::End);
  EXPECT_EQ(plat::closeUnit(32, false), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
