/*
 * Checks that failures are told in two ways at once: through a fixed-width error value owned by
 * the caller, and through a report on the terminal. A FakeTerminal is built before a call whose
 * output matters and collects it for comparison with the exact lines expected. DCDEV expands a
 * short code such as "E 1 110"; the assertions TSTEQI, TSTLEI and TSTEQC take such a code and
 * leave its expansion in the error value when their condition does not hold. UNEXP keeps its state
 * in a counter that the caller passes in.
 */
#include <gtest/gtest.h>

#include "dialogue/dialogue.hpp"
#include "terminal.hpp"

namespace {

using dialogue::failed;
using plat::Text;
using testsupport::FakeTerminal;
using testsupport::lines;

// A code as the caller writes it and the error value, without trailing blanks, that it must
// become.
struct CodeCase {
  std::string code;
  std::string text;
};

class CheckCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CheckCode, ExpandsIntoTheErrorValue) {
  // Starting from old text proves that the whole value is replaced: the code "E" must give just
  // "E", with no tail of the earlier contents left behind.
  Text<70> errval("previous contents");
  dialogue::DCDEV(GetParam().code, errval);
  EXPECT_EQ(errval.trimmed(), GetParam().text);
}

// The position is a three-column field, so " 90" keeps its leading blank and gives "POSITION:
// 90". Codes too short to hold a position are expanded without that part, and "E" stays as it is.
INSTANTIATE_TEST_SUITE_P(Codes, CheckCode,
                         ::testing::Values(CodeCase{"E 1 110", "E--TYPE: 1  POSITION: 110"},
                                           CodeCase{"E 4 170", "E--TYPE: 4  POSITION: 170"},
                                           CodeCase{"E 1  90", "E--TYPE: 1  POSITION:  90"},
                                           CodeCase{"E", "E"}, CodeCase{"E12", "E- TYPE:12"},
                                           CodeCase{"E1", "E- TYPE:1"}));

// The expansion "E--TYPE: 1  POSITION: 110" is longer than ten characters, so a Text<10> keeps the
// first ten and loses the position without any sign of it.
TEST(CheckCode, ResultIsCutToTheErrorValue) {
  Text<10> errval;
  dialogue::DCDEV("E 1 110", errval);
  EXPECT_EQ(errval.view(), "E--TYPE: 1");
}

// PERET prints the routine line between two blank lines, and PERETM puts the error text in
// brackets below that line. A blank error value does not suppress this text line: it is shown as "
// ( )". The name fills six columns, hence the blank after CLSEQ.
TEST(TraceLines, PassedOnAndWithTheErrorText) {
  FakeTerminal term;
  dialogue::PERET("CLSEQ");
  dialogue::PERETM("ANSCK ", Text<70>("E--TYPE: 3"));
  dialogue::PERETM("DRUMO ", Text<70>());
  EXPECT_EQ(term.output(), lines({"", " (ERROR RETURN FROM ROUTINE: CLSEQ )", "",  //
                                  "", " (ERROR RETURN FROM ROUTINE: ANSCK )", " (E--TYPE: 3)", "",
                                  "", " (ERROR RETURN FROM ROUTINE: DRUMO )", " ( )", ""}));
}

struct IntAssertCase {
  bool equal;  // TSTEQI, else TSTLEI
  int first, second;
  bool holds;
};

class IntAssertions : public ::testing::TestWithParam<IntAssertCase> {};

// The error value and the terminal must agree: an assertion that holds leaves both blank, and one
// that does not hold changes both. A negative number is compared by value, so -1 passes against 0
// while 0 fails against -1.
TEST_P(IntAssertions, PassOrFail) {
  const IntAssertCase& c = GetParam();
  FakeTerminal term;
  Text<70> errval;
  if (c.equal) {
    dialogue::TSTEQI(c.first, c.second, "E 1 110", errval);
  } else {
    dialogue::TSTLEI(c.first, c.second, "E 1 110", errval);
  }
  EXPECT_EQ(failed(errval), !c.holds);
  EXPECT_EQ(term.output().empty(), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Cases, IntAssertions,
                         ::testing::Values(IntAssertCase{false, 4, 4, true},
                                           IntAssertCase{false, 5, 4, false},
                                           IntAssertCase{false, -1, 0, true},
                                           IntAssertCase{false, 0, -1, false},
                                           IntAssertCase{true, 7, 7, true},
                                           IntAssertCase{true, 7, -7, false}));

// One error value serves both calls. The second failure must replace the text of the first, so
// position 130 gives way to 210, and the two reports follow each other on the same terminal.
TEST(IntAssertions, FailureReports) {
  FakeTerminal term;
  Text<70> errval;
  dialogue::TSTLEI(5, 4, "E 1 130", errval);
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 1  POSITION: 130");
  dialogue::TSTEQI(3, 2, "E 4 210", errval);
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 4  POSITION: 210");
  EXPECT_EQ(term.output(),
            lines({"", " (ERROR RETURN FROM ROUTINE: TSTLEI)", "",
                   " One integer with value            5",
                   " should not have been greater than            4", "  ",  //
                   "", " (ERROR RETURN FROM ROUTINE: TSTEQI)", "",
                   " Two unequal integers should have been equal.",
                   " Their values are:            3           2", "  "}));
}

// Unequal lengths cause a warning but no failure. The shorter text counts as if filled with
// blanks, so "ab" equals "ab  " and the error value stays blank.
TEST(TextAssertion, UnequalLengthsWarnThenCompareWithBlanks) {
  FakeTerminal term;
  Text<70> errval;
  dialogue::TSTEQC("ab", "ab  ", "E 2 225", errval);
  EXPECT_FALSE(failed(errval));
  EXPECT_EQ(term.output(), lines({" !!WARNING IN TSTEQC", " Unequal lengths in TSTEQC",
                                  " LEN(CH1) =            2", " LEN(CH2) =            4"}));
}

// Both texts have four characters, so no length warning comes before the report. The blank text is
// printed at its full length, as a line of four blanks.
TEST(TextAssertion, FailureShowsBothTexts) {
  FakeTerminal term;
  Text<70> errval;
  dialogue::TSTEQC("    ", "XXXX", "E 2 225", errval);
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 2  POSITION: 225");
  EXPECT_EQ(term.output(),
            lines({"", " (ERROR RETURN FROM ROUTINE: TSTEQC)", "",
                   " Unequal character variables should have been equal.", " Their values are: ",
                   "    ", "XXXX", "  "}));
}

// The arguments are equal and would pass, so the failure comes from the code alone. It changes
// just the first character of the error value, turning "-keep the rest" into "Ekeep the rest", and
// the usual routine report is not printed.
TEST(Assertions, CheckCodeNotBeginningWithERefusesToTest) {
  for (int which = 0; which < 3; ++which) {
    FakeTerminal term;
    Text<70> errval("-keep the rest");
    const char* name = which == 0 ? "TSTEQI" : which == 1 ? "TSTLEI" : "TSTEQC";
    if (which == 0) dialogue::TSTEQI(1, 1, "X 1 110", errval);
    if (which == 1) dialogue::TSTLEI(1, 1, "X 1 110", errval);
    if (which == 2) dialogue::TSTEQC("a", "a", "X 1 110", errval);
    EXPECT_EQ(errval.trimmed(), "Ekeep the rest");
    EXPECT_EQ(term.output(), lines({std::string(" !!WARNING in ") + name, " ERRVAL(1:1)='X'",
                                    " ERRVAL = 'X 1 110'"}));
  }
}

// UNEXP raises the caller's counter and fails once it is above the limit. With a limit of 5, calls
// one to five are silent, and the sixth brings the counter to 6 and stops. The counter must
// therefore start at 0 and be kept between calls.
TEST(UnexpectedAnswers, TheAnswerAfterTheLimitFails) {
  FakeTerminal term;
  Text<70> errval;
  int nunexp = 0;
  for (int i = 1; i <= 5; ++i) {
    dialogue::UNEXP(nunexp, 5, errval);
    EXPECT_FALSE(failed(errval)) << i;
  }
  EXPECT_EQ(term.output(), "");
  dialogue::UNEXP(nunexp, 5, errval);
  EXPECT_EQ(nunexp, 6);
  // Comparing the full view also demands that the 69 characters after "E" are blank, which a
  // trimmed comparison would not show as strictly.
  EXPECT_EQ(errval.view(), Text<70>("E").view());
  EXPECT_EQ(term.output(), lines({"  ", " **STOP because the number of unexpected answers",
                                  " has exceeded            5"}));
}

}  // namespace
