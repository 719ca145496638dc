/*
 * Feeds scripted input to the routines that ask for a one-letter answer or a file name, and checks
 * what they return, print and leave unread. A FakeTerminal built from the input must exist before
 * a routine that reads is called, since it supplies the lines and records the transcript. Results
 * and the error text come back through reference arguments. Where an argument itself is refused,
 * the input must still be there in full, which shows that the check precedes the read.
 */
#include <gtest/gtest.h>

#include "dialogue/dialogue.hpp"
#include "terminal.hpp"

namespace {

using dialogue::failed;
using plat::Text;
using testsupport::FakeTerminal;
using testsupport::lines;

// One wrong answer gives one such block, so a transcript is these blocks in order followed by the
// accepted letter. An empty choiceLine leaves out both lines that list the choices.
std::string rejection(char answer, const std::string& choiceLine) {
  std::string s = " Your choice: '" + std::string(1, answer) + "' is not one of those expected.\n";
  if (!choiceLine.empty()) s += " Your choice must be one of the following:\n" + choiceLine + "\n";
  return s + " Please enter your choice again.\n";
}

struct AnswerCase {
  std::string choices;
  std::string input;
  // In the case used in choices, not the case typed: y typed for "Yn" gives 'Y'.
  char answer;          // returned letter
  std::string shown;    // whole transcript
};

// Plain TESTs below share this name without using this class. googletest keeps them apart because
// the parameterised suite is registered as Cases/OneLetter.
class OneLetter : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(OneLetter, AcceptsEitherCaseAndExplainsTheRest) {
  const AnswerCase& c = GetParam();
  FakeTerminal term(c.input);
  Text<1> answer;
  Text<70> errval;
  dialogue::ANSCK(answer, c.choices, errval);
  EXPECT_FALSE(failed(errval));
  EXPECT_EQ(answer(1), c.answer);
  EXPECT_EQ(term.output(), c.shown);
}

// Only the first character of a line counts, so "yes" is y, and an empty line is rejected as a
// blank answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneLetter,
    ::testing::Values(AnswerCase{"yn", "y\n", 'y', "y\n"},
                      AnswerCase{"yn", "Y\n", 'y', "y\n"},
                      AnswerCase{"Yn", "y\n", 'Y', "Y\n"},
                      AnswerCase{"yn", "yes\n", 'y', "y\n"},
                      AnswerCase{"lesn", "\nL\n", 'l', rejection(' ', " l  e  s  n") + "l\n"},
                      AnswerCase{"yn", "x\nn\n", 'n', rejection('x', " y  n") + "n\n"},
                      // more than 20 choices: the letters are not listed
                      AnswerCase{"abcdefghijklmnopqrstu", "1\nu\n", 'u', rejection('1', "") + "u\n"}));

// Five rejections are still within the limit, so the sixth line is read and accepted.
TEST(OneLetter, FiveWrongAnswersThenARightOne) {
  FakeTerminal term("a\nb\nc\nd\ne\nn\n");
  Text<1> answer;
  Text<70> errval;
  dialogue::ANSCK(answer, "yn", errval);
  EXPECT_FALSE(failed(errval));
  EXPECT_EQ(answer(1), 'n');
}

TEST(OneLetter, TheSixthWrongAnswerEndsTheCall) {
  FakeTerminal term("a\nb\nc\nd\ne\nf\ny\n");
  Text<1> answer;
  Text<70> errval;
  dialogue::ANSCK(answer, "yn", errval);
  EXPECT_EQ(errval.trimmed(), "E");
  std::string expected;
  for (char c : std::string("abcdef")) expected += rejection(c, " y  n");
  // The sixth wrong answer still gets its full rejection, with the prompt to try again, before the
  // stop message.
  expected += lines({"  ", " **STOP because the number of unexpected answers",
                     " has exceeded            5", "", " (ERROR RETURN FROM ROUTINE: ANSCK )", ""});
  EXPECT_EQ(term.output(), expected);
  EXPECT_EQ(term.remainingInput(), "y\n");
}

TEST(OneLetter, EndOfInputStops) {
  FakeTerminal term("x\n");
  Text<1> answer;
  Text<70> errval;
  dialogue::ANSCK(answer, "yn", errval);
  // Here errval carries a reason, which is printed in brackets as well; too many wrong answers
  // leave just "E".
  EXPECT_EQ(errval.trimmed(), "E--END OF FILE DURING READ");
  EXPECT_EQ(term.output(),
            rejection('x', " y  n") +
                lines({"", "  **STOP since end of file reached during",
                       "    a read statement from default input unit *.", "",
                       " (ERROR RETURN FROM ROUTINE: ANSCK )", " (E--END OF FILE DURING READ)", ""}));
}

TEST(OneLetter, AnswerOfAnotherLengthIsRefused) {
  FakeTerminal term("y\n");
  Text<2> answer;
  Text<70> errval;
  dialogue::ANSCK(answer, "yn", errval);
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 1  POSITION: 130");
  EXPECT_EQ(term.remainingInput(), "y\n");
}

struct NameCase {
  // Must end in a newline, because the test drops the last character to get the expected name.
  std::string input;
  int maxlen;
  int length;
  std::string shown;
};

class FileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileName, LengthOfTheLegalLeadingPart) {
  const NameCase& c = GetParam();
  FakeTerminal term(c.input);
  Text<58> name;
  // Starts at -1 so that an expected 0 shows that the call wrote it.
  int length = -1;
  Text<70> errval;
  dialogue::LFNAM(name, length, c.maxlen, errval);
  EXPECT_FALSE(failed(errval));
  EXPECT_EQ(length, c.length);
  // The name keeps the whole line even when the legal part is shorter: MY-MODEL is returned in
  // full with length 2.
  EXPECT_EQ(name.trimmed(), c.input.substr(0, c.input.size() - 1));
  EXPECT_EQ(term.output(), c.shown);
}

// Colon, backslash and dot are legal; hyphen, blank and underscore end the legal part. Only that
// part is echoed, and a length of 0 is echoed as two blanks.
INSTANTIATE_TEST_SUITE_P(Cases, FileName,
                         ::testing::Values(NameCase{"C:\\DATA\\MODEL1.X\n", 58, 16, "C:\\DATA\\MODEL1.X\n"},
                                           NameCase{"MY-MODEL\n", 58, 2, "MY\n"},
                                           NameCase{"my model\n", 58, 2, "my\n"},
                                           NameCase{"my_model\n", 58, 2, "my\n"},
                                           NameCase{"\n", 58, 0, "  \n"},
                                           NameCase{" lead\n", 58, 0, "  \n"},
                                           NameCase{"ABCDEFGHIJ\n", 8, 8, "ABCDEFGH\n"}));

TEST(FileName, NamesLongerThanTheTextAreCut) {
  FakeTerminal term(std::string(70, 'a') + "\n");
  Text<58> name;
  int length = 0;
  Text<70> errval;
  // Three limits meet here: 70 characters typed, a maximum of 62 and a text of 58. The smallest
  // one decides.
  dialogue::LFNAM(name, length, 62, errval);
  EXPECT_EQ(length, 58);  // limited by the declared length
}

TEST(FileName, BadMaximumAndEndOfInput) {
  {
    // The inner braces end this terminal before the next one is set up.
    FakeTerminal term("x\n");
    Text<58> name;
    int length = 0;
    Text<70> errval;
    dialogue::LFNAM(name, length, 0, errval);
    EXPECT_EQ(errval.trimmed(), "E--TYPE: 1  POSITION: 110");
    EXPECT_EQ(term.remainingInput(), "x\n");
  }
  FakeTerminal term("");
  Text<58> name;
  int length = 0;
  Text<70> errval;
  dialogue::LFNAM(name, length, 58, errval);
  EXPECT_EQ(errval.trimmed(), "E--END OF FILE DURING READ");
  EXPECT_EQ(term.output(), lines({"", "  **STOP since end of file reached during",
                                  "    a read statement from default input unit *.", "",
                                  " (ERROR RETURN FROM ROUTINE: LFNAM )",
                                  " (E--END OF FILE DURING READ)", ""}));
}

TEST(FileName, LegalLengthIsLimitedByTheShorterOfTextAndMaximum) {
  Text<70> errval;
  EXPECT_EQ(dialogue::NLFNAM("abc", 10, errval), 3);
  EXPECT_EQ(dialogue::NLFNAM("abcdef", 4, errval), 4);
  EXPECT_EQ(dialogue::NLFNAM("a.b\\c:d", 58, errval), 7);
  EXPECT_EQ(dialogue::NLFNAM("-x", 58, errval), 0);
}

}  // namespace
