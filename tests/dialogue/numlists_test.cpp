// Typed lists of component numbers and compact printed lists: the scanner's
// cases as a table, the rejection reports, the wrapping of printed lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "dialogue/numlists.hpp"
#include "scenario.hpp"
#include "terminal.hpp"

namespace {

using dialogue::failed;
using plat::Text;
using testsupport::FakeTerminal;
using testsupport::lines;

// A line as the terminal shows a formatted line of width columns: the text
// padded with blanks.
std::string padded(std::string s, std::size_t width) {
  // The larger of the two sizes is taken because resize alone would cut a text that is already
  // longer than width.
  s.resize(std::max(s.size(), width), ' ');
  return s;
}

// The echo of a typed line scanned over 80 characters.
std::string echo(const std::string& typed) { return padded(typed, 80) + "\n"; }

// The opening that the rejection reports share; the reason follows it.
const std::string REJECTED = lines({"   ", " ?Error reading input."});

const std::string END_OF_INPUT =
    lines({"", "  **STOP since end of file reached during",
           "    a read statement from default input unit *.", "",
           " (ERROR RETURN FROM ROUTINE: RDCMP )", " (E--END OF FILE DURING READ)", ""});

struct ReadCase {
  std::string input;           // typed lines
  int count;                   // numbers wanted
  std::string status;          // "ok" or "no"
  // Numbers completed before the fault stay in the array, so "1,,2" leaves {1} although the status
  // is "no". A caller must not take a rejected line as having changed nothing.
  std::vector<int> stored;     // array(1 ..) afterwards; 0 never written
  std::string report;          // what follows the echoes
};

class TypedList : public ::testing::TestWithParam<ReadCase> {};

// A rejected line is an ordinary answer, not an error: the status says "no" while the error value
// stays blank. This lets a caller ask the user again.
TEST_P(TypedList, StoresOrRejectsTheLine) {
  const ReadCase& c = GetParam();
  FakeTerminal term(c.input);
  std::vector<int> array(6, -7);
  Text<2> status;
  Text<70> errval;
  dialogue::RDCMP(6, array, c.count, 1, 80, status, errval);
  EXPECT_FALSE(failed(errval));
  EXPECT_EQ(status.view(), c.status);
  std::vector<int> expected = c.stored;
  // The places after the stored numbers must still hold the filler -7, which catches a number
  // written too early or too far.
  expected.resize(6, -7);
  EXPECT_EQ(array, expected);
  // every line read is echoed
  std::string shown;
  // What was read is the input less what remains. The expected echoes are built from that part
  // alone, so a case need not say how many lines the scanner takes before it stops.
  std::istringstream typed(c.input.substr(0, c.input.size() - term.remainingInput().size()));
  for (std::string line; std::getline(typed, line);) shown += echo(line);
  EXPECT_EQ(term.output(), shown + c.report);
}

const std::string SYNTAX = REJECTED + lines({" Unexpected syntax."});
const std::string TOO_BIG = REJECTED + lines({" Biggest allowed input (999999) has been exceeded."});
const std::string FALLING =
    REJECTED + lines({" Input of form  M - N  with  M  bigger than  N  not accepted."});
// The count is part of the message, so this text serves only cases that want 3 numbers.
const std::string TOO_MANY_3 =
    REJECTED + lines({" Too many numbers input.", "Only      3 numbers expected."});

// A number is held back until it is clear that no "-" follows. So "1 2a" stores 1 but not 2, and
// "1\t2" stores nothing. A range is held in the same way: "1-2-3" fails before 1 and 2 are stored.
// In "1 2-5" with 3 wanted, the range needs four places where two are left, and none of it is
// stored. The end of a line completes a number but not an open range. Items need not rise from one
// to the next: "4-5 1" is accepted.
INSTANTIATE_TEST_SUITE_P(
    Scanner, TypedList,
    ::testing::Values(
        // ranges however the blanks fall
        ReadCase{"1-3\n", 3, "ok", {1, 2, 3}, ""}, ReadCase{"1 - 3\n", 3, "ok", {1, 2, 3}, ""},
        ReadCase{"1 -3\n", 3, "ok", {1, 2, 3}, ""}, ReadCase{"1- 3\n", 3, "ok", {1, 2, 3}, ""},
        ReadCase{"5-5\n", 1, "ok", {5}, ""},
        ReadCase{"3 - 1\n", 2, "no", {}, FALLING},
        // separators
        ReadCase{"1 2\n", 2, "ok", {1, 2}, ""}, ReadCase{"1,2\n", 2, "ok", {1, 2}, ""},
        ReadCase{"1 , 2\n", 2, "ok", {1, 2}, ""}, ReadCase{"1, 2\n", 2, "ok", {1, 2}, ""},
        ReadCase{"  7,\n", 1, "ok", {7}, ""}, ReadCase{"2 4-6,9\n", 5, "ok", {2, 4, 5, 6, 9}, ""},
        ReadCase{"4-5 1\n", 3, "ok", {4, 5, 1}, ""},
        // what a line may not hold
        ReadCase{"-1\n", 1, "no", {}, SYNTAX}, ReadCase{",1\n", 1, "no", {}, SYNTAX},
        ReadCase{"1,,2\n", 2, "no", {1}, SYNTAX}, ReadCase{"1-2-3\n", 3, "no", {}, SYNTAX},
        ReadCase{"1 -\n3\n", 3, "no", {}, SYNTAX},
        ReadCase{"1\t2\n", 2, "no", {}, REJECTED + " Unexpected character: \t\n"},
        ReadCase{"1 2a\n", 2, "no", {1}, REJECTED + " Unexpected character: a\n"},
        // sizes of numbers: six digits at most, leading zeros counted
        ReadCase{"0\n", 1, "ok", {0}, ""}, ReadCase{"999999\n", 1, "ok", {999999}, ""},
        ReadCase{"1000000\n", 1, "no", {}, TOO_BIG}, ReadCase{"0000001\n", 1, "no", {}, TOO_BIG},
        ReadCase{"1-1000000\n", 1, "no", {}, TOO_BIG},
        // the count over several lines; an empty line stores nothing
        ReadCase{"1\n2 3\n", 3, "ok", {1, 2, 3}, ""}, ReadCase{"\n\n4\n", 1, "ok", {4}, ""},
        ReadCase{"1 2 3 4\n", 3, "no", {1, 2, 3}, TOO_MANY_3},
        ReadCase{"1 2-5\n", 3, "no", {1}, TOO_MANY_3},
        ReadCase{"1 2\n3-4\n", 3, "no", {1, 2}, TOO_MANY_3}));

// Positions count from 1, so two numbers from position 3 fill the last two places of four. The
// end, 3 + 2 - 1 = 4, is the highest position allowed, and the places before the start are
// untouched.
TEST(TypedList, StoresFromTheGivenPosition) {
  FakeTerminal term("8 9\n");
  std::vector<int> array(4, -7);
  Text<2> status;
  Text<70> errval;
  dialogue::RDCMP(4, array, 2, 3, 80, status, errval);
  EXPECT_EQ(status.view(), "ok");
  EXPECT_EQ(array, (std::vector<int>{-7, -7, 8, 9}));
}

TEST(TypedList, OnlyTheLineLengthIsEchoedAndScanned) {
  // column 80 holds 2; the x in column 81 is neither shown nor scanned
  const std::string typed = "1" + std::string(78, ' ') + "2x";
  FakeTerminal term(typed + "\n");
  std::vector<int> array(2, -7);
  Text<2> status;
  Text<70> errval;
  dialogue::RDCMP(2, array, 2, 1, 80, status, errval);
  EXPECT_EQ(status.view(), "ok");
  EXPECT_EQ(array, (std::vector<int>{1, 2}));
  // The 80 columns are full, so no padding is added here. The 2 in the last column counts as
  // complete without a blank or comma after it.
  EXPECT_EQ(term.output(), typed.substr(0, 80) + "\n");
}

TEST(TypedList, LinesLongerThan200AreShortenedWithAWarning) {
  // 250 characters asked: a warning once, and 200 scanned of each line
  const std::string second = std::string(199, ' ') + "3" + "x";
  // Two lines show that the warning is not repeated. The 3 stands in column 200, the last one
  // scanned, and the x after it would be rejected if it were read.
  FakeTerminal term("1\n" + second + "\n");
  std::vector<int> array(2, -7);
  Text<2> status;
  Text<70> errval;
  dialogue::RDCMP(2, array, 2, 1, 250, status, errval);
  EXPECT_EQ(status.view(), "ok");
  EXPECT_EQ(array, (std::vector<int>{1, 3}));
  // The value begins with "W", not "E": the reading went on and the status is "ok", but the caller
  // can still see that its line length was reduced.
  EXPECT_EQ(errval.trimmed(), "W--INPUT LINE SHORTENED IN RDCMP");
  EXPECT_EQ(term.output(),
            lines({"  ", "  **WARNING form routine RDCMP ",
                   " Only the first          200 characters per line will be read.", "  ",
                   padded("1", 200), second.substr(0, 200)}));
}

// One number is stored and two are still wanted when the input ends. Unlike a rejected line, this
// sets the error value, since asking again could not bring more input.
TEST(TypedList, EndOfInputStops) {
  FakeTerminal term("1\n");
  std::vector<int> array(3, -7);
  Text<2> status;
  Text<70> errval;
  dialogue::RDCMP(3, array, 3, 1, 80, status, errval);
  EXPECT_EQ(errval.trimmed(), "E--END OF FILE DURING READ");
  EXPECT_EQ(term.output(), echo("1") + END_OF_INPUT);
}

// Argument sets that break one rule at a time, with the position code that tells which check
// refused them.
struct BadArgs {
  int dim, count, first, linelen;
  std::string shownValues;  // the two lines of the failed assertion
  std::string code;
};

class TypedListArguments : public ::testing::TestWithParam<BadArgs> {};

TEST_P(TypedListArguments, AreCheckedBeforeReading) {
  const BadArgs& c = GetParam();
  FakeTerminal term("1\n");
  std::vector<int> array(static_cast<std::size_t>(c.dim), -7);
  Text<2> status;
  Text<70> errval;
  dialogue::RDCMP(c.dim, array, c.count, c.first, c.linelen, status, errval);
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 1  POSITION: " + c.code);
  // The typed line is still waiting, which proves that the arguments were refused before anything
  // was read from the terminal.
  EXPECT_EQ(term.remainingInput(), "1\n");
  // The report has two levels: the failed TSTLEI with its values comes first, then RDCMP names
  // itself and repeats the error text.
  EXPECT_EQ(term.output(), lines({"", " (ERROR RETURN FROM ROUTINE: TSTLEI)", ""}) + c.shownValues +
                               lines({"  ", "", " (ERROR RETURN FROM ROUTINE: RDCMP )",
                                      " (E--TYPE: 1  POSITION: " + c.code + ")", ""}));
}

// The checks are made with TSTLEI, so a report shows the pair that was compared, which need not be
// the argument as the caller passed it.
std::string assertionValues(int first, int second) {
  return lines({" One integer with value " + plat::freeInt(first),
                " should not have been greater than " + plat::freeInt(second)});
}

// A line length, a first position and a count of 0 each fail the test that 1 is not greater than
// 0. Their values look the same, so the codes 105, 110 and 120 alone tell them apart. In the last
// case two numbers from position 3 would end at 3 + 2 - 1 = 4, beyond the dimension 3.
INSTANTIATE_TEST_SUITE_P(Checks, TypedListArguments,
                         ::testing::Values(BadArgs{3, 1, 1, 0, assertionValues(1, 0), "105"},
                                           BadArgs{3, 1, 0, 80, assertionValues(1, 0), "110"},
                                           BadArgs{3, 0, 1, 80, assertionValues(1, 0), "120"},
                                           BadArgs{3, 2, 3, 80, assertionValues(4, 3), "130"}));

// --- compact printed lists

struct PrintCase {
  std::vector<int> list;
  // The offset entries are skipped and the next n are printed: with offset 1 and n 3, the list 9,
  // 1, 2, 3, 9 shows "1 - 3", without the nines.
  int n, offset, linelen;
  std::vector<std::string> shown;  // the numbers of each line, from its third column
};

class CompactList : public ::testing::TestWithParam<PrintCase> {};

TEST_P(CompactList, RunsRangesAndWrapping) {
  const PrintCase& c = GetParam();
  FakeTerminal term;
  Text<70> errval;
  dialogue::PRCMP(0, static_cast<int>(c.list.size()), c.list, c.n, c.offset, c.linelen, errval);
  EXPECT_FALSE(failed(errval));
  // A terminal line is one column wider than the line length, which is first limited to 200. A
  // length of 19 thus gives lines of 20 columns, filled with blanks at the end.
  const std::size_t width = static_cast<std::size_t>(std::min(c.linelen, 200)) + 1;
  std::string expected;
  for (const std::string& s : c.shown) expected += padded("  " + s, width) + "\n";
  EXPECT_EQ(term.output(), expected);
}

// Three or more numbers rising by one become a range, while two stay separate: "4 - 6" but "4, 5".
// Equal or falling neighbours never join. In the wrapping cases the two leading blanks count too:
// with length 19, "  1, 3, 5, 100 - 102" would end in column 20 of 20 and leave no free position,
// so the range moves down. Without the 5 it ends in column 17 and stays.
INSTANTIATE_TEST_SUITE_P(
    Layout, CompactList,
    ::testing::Values(
        PrintCase{{1, 2, 3, 5, 7, 8, 10, 11, 12, 13}, 10, 0, 80, {"1 - 3, 5, 7, 8, 10 - 13"}},
        PrintCase{{4}, 1, 0, 80, {"4"}}, PrintCase{{4, 5}, 2, 0, 80, {"4, 5"}},
        PrintCase{{4, 5, 6}, 3, 0, 80, {"4 - 6"}}, PrintCase{{5, 5}, 2, 0, 80, {"5, 5"}},
        PrintCase{{3, 2, 1}, 3, 0, 80, {"3, 2, 1"}},
        PrintCase{{0, 999999}, 2, 0, 80, {"0, 999999"}},
        PrintCase{{9, 1, 2, 3, 9}, 3, 1, 80, {"1 - 3"}},
        // a number that does not fit moves on; the line ends with the separator
        PrintCase{{1, 3, 5, 7, 9, 11, 13}, 7, 0, 19, {"1, 3, 5, 7, 9, 11,", "13"}},
        // the last position stays free: 13 needs columns 21 and 22 of 23
        PrintCase{{1, 3, 5, 7, 9, 11, 13, 15}, 8, 0, 22, {"1, 3, 5, 7, 9, 11,", "13, 15"}},
        PrintCase{{1, 3, 5, 7, 9, 11, 13, 15}, 8, 0, 23, {"1, 3, 5, 7, 9, 11, 13,", "15"}},
        // a range moves whole to the next line, the line before ending with ","
        PrintCase{{1, 3, 5, 100, 101, 102}, 6, 0, 19, {"1, 3, 5,", "100 - 102"}},
        PrintCase{{1, 3, 100, 101, 102}, 5, 0, 19, {"1, 3, 100 - 102"}},
        PrintCase{{999997, 999998, 999999}, 3, 0, 19, {"999997 - 999999"}},
        // above 200 the line is 200 long, without a message
        PrintCase{{7}, 1, 0, 250, {"7"}}));

// The same numbers and length as in the first wrapping case, so the break falls in the same place.
// On a unit a line has one more leading blank, which makes it 19 + 2 = 21 columns: the first line
// fills them exactly, and "   13" needs 16 blanks.
TEST(CompactList, ToAUnitNothingGoesToTheTerminal) {
  const std::filesystem::path dir = testsupport::makeScratchDir();
  const std::string path = (dir / "list.txt").string();
  ASSERT_EQ(plat::openNew(31, path, plat::Form::Formatted), 0);
  FakeTerminal term;
  Text<70> errval;
  const std::vector<int> list = {1, 3, 5, 7, 9, 11, 13};
  dialogue::PRCMP(31, 7, list, 7, 0, 19, errval);
  // The unit must be closed before the file is opened for reading, or lines still held back could
  // be missing.
  EXPECT_EQ(plat::closeUnit(31, false), 0);
  EXPECT_FALSE(failed(errval));
  EXPECT_EQ(term.output(), "");
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "   1, 3, 5, 7, 9, 11,\r\n   13" + std::string(16, ' ') + "\r\n");
  std::filesystem::remove_all(dir);
}

// The lists take different ways to the same error. 2 and 1000000 form no range, so PRSEQN calls
// PRNUMB directly and NUMLEN refuses the size. -2, -1, 0 is a run of three, so PRDASH stands
// between PRSEQN and PRNUMB. The routine that finds the fault prints the error text; the callers
// add just their names, from the inside out.
TEST(CompactList, NumbersOutsideZeroTo999999Fail) {
  struct Bad {
    std::vector<int> list;
    // Views of string literals, which last for the whole program, so nothing they point to can go
    // away.
    std::vector<std::string_view> shown;  // nothing of the buffer is written
  };
  const Bad cases[] = {
      {{2, 1000000},
       {" ***ERROR***3 in PRNUMB", " *** Too big number", "", " (ERROR RETURN FROM ROUTINE: NUMLEN)",
        " (E--TYPE: 1)", "", "", " (ERROR RETURN FROM ROUTINE: PRNUMB)", "", "",
        " (ERROR RETURN FROM ROUTINE: PRSEQN)", "", "", " (ERROR RETURN FROM ROUTINE: PRCMP )", ""}},
      {{-2, -1, 0},
       {" ***ERROR***2 in PRNUMB", " *** Negative number is not expected", "",
        " (ERROR RETURN FROM ROUTINE: PRNUMB)", " (E--TYPE: 1)", "", "",
        " (ERROR RETURN FROM ROUTINE: PRDASH)", "", "", " (ERROR RETURN FROM ROUTINE: PRSEQN)", "",
        "", " (ERROR RETURN FROM ROUTINE: PRCMP )", ""}}};
  for (const Bad& c : cases) {
    FakeTerminal term;
    Text<70> errval;
    const auto n = static_cast<int>(c.list.size());
    dialogue::PRCMP(0, n, c.list, n, 0, 80, errval);
    // Both faults give the same error value, so a caller cannot tell a number that is too big from
    // a negative one except by the terminal.
    EXPECT_EQ(errval.trimmed(), "E--TYPE: 1");
    std::string expected;
    for (std::string_view l : c.shown) (expected += l) += '\n';
    EXPECT_EQ(term.output(), expected);
  }
}

// The check adds offset and count, 1 + 2 = 3, and compares the sum with the dimension 2. It comes
// before any printing, so the number that does exist at position 2 is not shown either.
TEST(CompactList, ArgumentsAreChecked) {
  FakeTerminal term;
  Text<70> errval;
  const std::vector<int> list = {1, 2};
  dialogue::PRCMP(0, 2, list, 2, 1, 80, errval);  // entries 2 .. 3 of 2
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 1  POSITION: 130");
  EXPECT_EQ(term.output(),
            lines({"", " (ERROR RETURN FROM ROUTINE: TSTLEI)", "",
                   " One integer with value            3",
                   " should not have been greater than            2", "  ", "",
                   " (ERROR RETURN FROM ROUTINE: PRCMP )", " (E--TYPE: 1  POSITION: 130)", ""}));
}

}  // namespace
