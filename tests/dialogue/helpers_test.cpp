/*
 * Exercises the small text and number helpers of dialogue: letter case, name search, filling,
 * summing and writing integers as text. Results come back through reference arguments, so several
 * tests first give them a value that the right answer would not have, which exposes a call that
 * writes nothing. Helpers that refuse their input set the caller's error value, and where the
 * report matters a FakeTerminal built beforehand collects it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialogue/dialogue.hpp"
#include "terminal.hpp"

namespace {

using dialogue::failed;
using plat::Text;
using testsupport::FakeTerminal;
using testsupport::lines;

// The output is exactly as long as the input, so the full view can be compared without padding.
// Digits, blanks and punctuation pass through unchanged.
TEST(LetterCase, SwapsLatinLettersOnly) {
  Text<70> errval;
  Text<8> out;
  dialogue::CHCS("aZ9 .x-Q", out, errval);
  EXPECT_EQ(out.view(), "Az9 .X-q");
}

struct EqCase {
  std::string a, b;
  bool same;
};

class CaseBlindEquality : public ::testing::TestWithParam<EqCase> {};

TEST_P(CaseBlindEquality, Compares) {
  Text<70> errval;
  // Begins as the opposite of the expected answer, so a comparison that leaves it untouched fails
  // the test.
  bool same = !GetParam().same;
  dialogue::ICCHEQ(GetParam().a, GetParam().b, same, errval);
  EXPECT_EQ(same, GetParam().same);
}

// Length counts here: "keep" and "keep " differ, unlike in TSTEQC, which treats missing characters
// as blanks. Two empty texts are equal.
INSTANTIATE_TEST_SUITE_P(Cases, CaseBlindEquality,
                         ::testing::Values(EqCase{"INPUT", "input", true},
                                           EqCase{"Input1", "iNPUT1", true},
                                           EqCase{"abc", "abd", false},
                                           EqCase{"keep", "keep ", false},
                                           EqCase{"**end", "**END", true}, EqCase{"", "", true}));

// Positions count from 1. XDOT stands at 2 and 4 and the search gives 2, so a repeated name
// resolves to its first entry. The name "y   " is filled to the four characters of an entry.
TEST(FindName, FirstEntryEqualIgnoringCase) {
  FakeTerminal term;
  std::vector<Text<4>> list = {Text<4>("ABCD"), Text<4>("XDOT"), Text<4>("Y"), Text<4>("XDOT")};
  Text<70> errval;
  Text<2> found;
  int pos = 99;
  dialogue::ICFD("xdot", 4, plat::textArray(list), pos, found, errval);
  EXPECT_EQ(found.view(), "ok");
  EXPECT_EQ(pos, 2);
  dialogue::ICFD("y   ", 4, plat::textArray(list), pos, found, errval);
  EXPECT_EQ(pos, 3);
  // Set again because the last search left 3. A search without success answers "no" and must leave
  // the position alone, so callers have to look at the answer before using the position.
  pos = 99;
  dialogue::ICFD("zzzz", 4, plat::textArray(list), pos, found, errval);
  EXPECT_EQ(found.view(), "no");
  EXPECT_EQ(pos, 99);
  EXPECT_FALSE(failed(errval));
  EXPECT_EQ(term.output(), "");
}

// "abc" equals the first three characters of the six-character entry when case is ignored. That is
// treated as a fault and not as a match or a plain miss: the answer is "no" and the error value is
// set as well. The report shows the lengths 6 and 3.
TEST(FindName, ANameMatchingOnlyTheStartOfALongerEntryIsAnError) {
  FakeTerminal term;
  std::vector<Text<6>> list = {Text<6>("ABCDEF")};
  Text<70> errval;
  Text<2> found;
  int pos = 0;
  dialogue::ICFD("abc", 1, plat::textArray(list), pos, found, errval);
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 4");
  EXPECT_EQ(found.view(), "no");
  EXPECT_EQ(term.output(),
            lines({"", " ??WARNING in subroutine ", "", "ICFD  ", "abcABCDEF           6           3",
                   "", " ??ERROR in subroutine ", "", "ICFD  ",
                   "           3abcABC           1ABCDEF", "",
                   " (ERROR RETURN FROM ROUTINE: ICFD  )", " (E--TYPE: 4)", ""}));
}

// The fill character covers the full width, so nothing of "abc" remains in the five positions. A
// fill text of two characters is refused, and the report shows it.
TEST(Fill, OneCharacterOnly) {
  FakeTerminal term;
  Text<70> errval;
  Text<5> t("abc");
  dialogue::INITCH(t, "*", errval);
  EXPECT_EQ(t.view(), "*****");
  dialogue::INITCH(t, "ab", errval);
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 1");
  EXPECT_EQ(term.output(), lines({" ??error in INITCH", " CH = ab", "",
                                  " (ERROR RETURN FROM ROUTINE: INITCH)", " (E--TYPE: 1)", ""}));
}

// The entries of 100 lie beyond the count of 3 and would spoil the sum 5 + 0 + 7 = 12 if they were
// read. A count of 0 is an error, yet the total is still set to 0 and does not keep the earlier
// 12.
TEST(Sum, FirstNEntries) {
  Text<70> errval;
  std::vector<int> v = {5, 0, 7, 100, 100};
  int total = -1;
  dialogue::INTTOT(5, 3, plat::Span1<const int>(v), total, errval);
  EXPECT_EQ(total, 12);
  FakeTerminal term;
  dialogue::INTTOT(5, 0, plat::Span1<const int>(v), total, errval);
  EXPECT_EQ(total, 0);
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 1  POSITION: 110");
}

struct IntTextCase {
  int value;
  int width;
  std::string field;
  bool overflow;
};

class IntegerAsText : public ::testing::TestWithParam<IntTextCase> {};

TEST_P(IntegerAsText, RightAlignedOrStars) {
  const IntTextCase& c = GetParam();
  Text<70> errval;
  // The buffer has exactly the width under test and TextRef writes straight into it. A column left
  // unwritten would show as '?'.
  std::string buf(static_cast<std::size_t>(c.width), '?');
  bool overflow = !c.overflow;
  dialogue::ITOCH(c.value, plat::TextRef(buf.data(), c.width), overflow, errval);
  EXPECT_EQ(buf, c.field);
  EXPECT_EQ(overflow, c.overflow);
  EXPECT_FALSE(failed(errval));
}

// A number that does not fit gives its sign and then stars: 12345 in three columns is "+**". The
// minus takes a column, so -99999 just fits six while -999999 needs seven and overflows, and -7 in
// one column leaves room for the sign alone. INT32_MIN matters because its absolute value does not
// fit in a 32-bit int. Overflow is told through the flag, not through the error value.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerAsText,
    ::testing::Values(IntTextCase{42, 5, "   42", false}, IntTextCase{-42, 5, "  -42", false},
                      IntTextCase{0, 3, "  0", false}, IntTextCase{12345, 3, "+**", true},
                      IntTextCase{-7, 1, "-", true}, IntTextCase{7, 1, "7", false},
                      IntTextCase{999999, 6, "999999", false},
                      IntTextCase{-99999, 6, "-99999", false},
                      IntTextCase{-999999, 6, "-*****", true},
                      IntTextCase{INT32_MIN, 12, " -2147483648", false},
                      IntTextCase{INT32_MIN, 5, "-****", true}));

// The values 7 and 10 lie on either side of the rule that one character can hold one decimal
// digit.
TEST(Digit, OnlyZeroToNine) {
  Text<70> errval;
  Text<1> ch;
  dialogue::DTOCH(7, ch, errval);
  EXPECT_EQ(ch(1), '7');
  FakeTerminal term;
  dialogue::DTOCH(10, ch, errval);
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 1");
  EXPECT_EQ(term.output(), lines({" ??ERROR in DTOCH ", " INT =           10", "",
                                  " (ERROR RETURN FROM ROUTINE: DTOCH )", " (E--TYPE: 1)", ""}));
}

}  // namespace
