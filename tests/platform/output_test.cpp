/*
 * Checks what output looks like on the terminal and in files. Formatted lines to the terminal go
 * through carriage control, where the first character decides how the line is placed, while files
 * keep that character as text. Free-form output sets numbers in columns of fixed width and breaks
 * lines at 80 columns. Terminal tests compare the whole text a FakeTerminal received; file tests
 * read the bytes back after the unit is closed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/platform.hpp"
#include "scenario.hpp"
#include "terminal.hpp"

namespace {

using testsupport::FakeTerminal;

struct CarriageCase {
  std::string name;
  std::vector<std::string> lines;
  std::string shown;
  friend void PrintTo(const CarriageCase& c, std::ostream* os) { *os << c.name; }
};

class CarriageControl : public ::testing::TestWithParam<CarriageCase> {};

// Sends the lines one after another, because the effect of a control character depends on whether
// a line is already open. The expected text ends in a newline as the last open line is completed.
TEST_P(CarriageControl, TerminalShowsWhatAPersonWouldSee) {
  FakeTerminal term;
  for (const std::string& l : GetParam().lines) plat::outFmt(l);
  EXPECT_EQ(term.output(), GetParam().shown);
}

// A digit gives that many blank lines on top of the newline that ends the open line: "3b" after "
// a" makes 1 + 3 = 4 newlines. With no line open, "0b" makes just the blank one. "+" goes back
// with a carriage return and does not advance.
INSTANTIATE_TEST_SUITE_P(
    Lines, CarriageControl,
    ::testing::Values(CarriageCase{"BlankStartsANewLine", {" first", " second"}, "first\nsecond\n"},
                      CarriageCase{"ZeroLeavesABlankLine", {" a", "0b"}, "a\n\nb\n"},
                      CarriageCase{"ZeroFirstOfAll", {"0b"}, "\nb\n"},
                      CarriageCase{"DigitLeavesThatManyLines", {" a", "3b"}, "a\n\n\n\nb\n"},
                      CarriageCase{"OneWritesAFormFeed", {" a", "1page"}, "a\n\fpage\n"},
                      CarriageCase{"PlusOverprints", {"   blanks", "+__"}, "  blanks\r__\n"},
                      CarriageCase{"AmpersandContinues", {" a", "&b"}, "ab\n"},
                      CarriageCase{"OtherCharacterStartsANewLine", {" a", "xother"}, "a\nother\n"},
                      CarriageCase{"EmptyLineBetween", {" a", "", " b"}, "a\n\nb\n"},
                      CarriageCase{"TwoEmptyLines", {"", ""}, "\n\n"},
                      CarriageCase{"BlankAlone", {" "}, "\n"}),
    [](const auto& c) { return c.param.name; });

TEST(CarriageControl, OverprintAfterAReadStartsOnTheFreshLine) {
  FakeTerminal term("x\n");
  plat::outFmt(" prompt");
  std::string line;
  // The Enter that ends the input has already moved the cursor to a new line, so the "+" that
  // follows needs no carriage return.
  ASSERT_EQ(plat::readLine(plat::TERMINAL, line), plat::ReadStatus::Ok);
  plat::outFmt("+over");
  EXPECT_EQ(term.output(), "prompt\nover\n");
}

TEST(FreeForm, IntegersTakeTwelveColumns) {
  EXPECT_EQ(plat::freeInt(0), "           0");
  EXPECT_EQ(plat::freeInt(-42), "         -42");
  // The longest value has 11 characters, so one blank still separates it from the item before.
  EXPECT_EQ(plat::freeInt(INT32_MIN), " -2147483648");
}

struct RealCase {
  const char* name;
  float v;
  const char* shown;
  friend void PrintTo(const RealCase& c, std::ostream* os) { *os << c.name; }
};

class FreeReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(FreeReal, FifteenColumnsSixDigits) {
  const std::string s = plat::freeReal(GetParam().v);
  EXPECT_EQ(s, GetParam().shown);
  EXPECT_EQ(s.size(), 15u);
}

// The form is chosen after rounding to six digits: fixed from 0.1 up to below a million, with an
// exponent elsewhere and for zero. So 999999.7 becomes 1000000 and takes the exponent, and
// 0.09999996 becomes 0.100000 and stays fixed. Fixed values end in four blanks, the width of the
// exponent.
INSTANTIATE_TEST_SUITE_P(
    Values, FreeReal,
    ::testing::Values(RealCase{"One", 1.0f, "    1.00000    "},
                      RealCase{"MinusOne", -1.0f, "   -1.00000    "},
                      RealCase{"FixedFromATenth", 0.1f, "   0.100000    "},
                      RealCase{"Half", 0.5f, "   0.500000    "},
                      RealCase{"SixIntegerDigits", 123456.0f, "    123456.    "},
                      RealCase{"LargestFixed", 999999.0f, "    999999.    "},
                      RealCase{"ExponentFromAMillion", 1000000.0f, "   0.100000E+07"},
                      RealCase{"RoundsUpToAMillion", 999999.7f, "   0.100000E+07"},
                      RealCase{"ExponentBelowATenth", 0.0999999f, "   0.999999E-01"},
                      RealCase{"RoundsUpToATenth", 0.09999996f, "   0.100000    "},
                      RealCase{"Zero", 0.0f, "   0.000000E+00"},
                      RealCase{"NegativeSmall", -2.5e-5f, "  -0.250000E-04"},
                      RealCase{"NearTheLargestFloat", 3.4e38f, "   0.340000E+39"},
                      RealCase{"RoundedToSixDigits", 12.34567f, "    12.3457    "}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(FreeForm, ItemsFollowOneAnotherAndWrapAtColumn80) {
  FakeTerminal term;
  // Free-form text has no carriage control: the leading blank is shown, and so are the two blanks
  // of the next line.
  plat::outFree(" Their values are: ", 1, 2);
  plat::outFree("  ");
  // six integers fill 72 columns; the seventh would end at 84
  plat::outFree(1, 2, 3, 4, 5, 6, 7);
  EXPECT_EQ(term.output(),
            " Their values are:            1           2\n"
            "  \n" +
                std::string(11, ' ') + "1" + std::string(11, ' ') + "2" + std::string(11, ' ') +
                "3" + std::string(11, ' ') + "4" + std::string(11, ' ') + "5" +
                std::string(11, ' ') + "6\n" + std::string(11, ' ') + "7\n");
}

TEST(FreeForm, AnItemEndingExactlyAtColumn80StaysOnTheLine) {
  // 68 characters and a 12-column integer make exactly 80; one character more makes 81, and the
  // integer moves to a second line.
  const plat::FreeLine f = plat::makeFree(std::string(68, 'x'), 7);
  ASSERT_EQ(f.lines().size(), 1u);
  EXPECT_EQ(f.lines()[0].size(), 80u);
  const plat::FreeLine g = plat::makeFree(std::string(69, 'x'), 7);
  EXPECT_EQ(g.lines().size(), 2u);
}

TEST(FileLines, WrittenAsComposedWithCrLf) {
  const auto dir = testsupport::makeScratchDir();
  const std::string name = (dir / "out.txt").string();
  ASSERT_EQ(plat::openNew(31, name, plat::Form::Formatted), 0);
  plat::unitFmt(31, " formatted");
  plat::unitFmt(31, "");
  // The "1" must come out as it is, not as a form feed.
  plat::unitFmt(31, "1page");
  plat::unitFree(31, " n=", 5);
  ASSERT_EQ(plat::closeUnit(31, false), 0);
  // Opened in binary so that the CR of each line end is compared too.
  std::ifstream in(name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), " formatted\r\n\r\n1page\r\n n=           5\r\n");
  std::filesystem::remove_all(dir);
}

TEST(FileLines, WritingToAUnitThatIsNotOpenEndsTheRun) {
  // Googletest runs the statement in a child process, so ending the run does not end the tests;
  // the text is matched against its standard error.
  EXPECT_EXIT(plat::unitFmt(77, " x"), ::testing::ExitedWithCode(4), "not open");
}

}  // namespace
