/*
 * Exercises the blank-padded text type and the one-based arrays and spans through the contents
 * they leave behind. Views and spans write into the storage they refer to, so several tests change
 * a part and then look at the whole. The failing accesses run inside EXPECT_EXIT, where a child
 * process ends with status 4 and the test program goes on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.hpp"

namespace {

using plat::Text;

TEST(Text, AssignmentPadsAndCuts) {
  Text<5> t("ab");
  EXPECT_EQ(t.view(), "ab   ");
  t = "abcdefg";
  EXPECT_EQ(t.view(), "abcde");
  Text<3> blank;
  EXPECT_EQ(blank.view(), "   ");
}

TEST(Text, AssignmentThroughAViewKeepsTheLength) {
  Text<6> t("xxxxxx");
  t.ref().sub(2, 4).assign("a");
  EXPECT_EQ(t.view(), "xa  xx");
  // a text assigned a piece of itself
  t = "abcdef";
  // Source and target overlap: substr(2) counts from 0 and yields "cdef", which goes into columns
  // 1 to 4, while columns 5 and 6 keep "ef".
  t.ref().sub(1, 4).assign(t.view().substr(2));
  EXPECT_EQ(t.view(), "cdefef");
}

TEST(Text, ComparisonExtendsTheShorterWithBlanks) {
  EXPECT_TRUE(plat::sameText("ab", "ab  "));
  EXPECT_TRUE(plat::sameText("ab  ", "ab"));
  EXPECT_FALSE(plat::sameText("ab", "ab c"));
  EXPECT_TRUE(plat::sameText("", "   "));
  EXPECT_TRUE(Text<4>("keep") == "keep");
  EXPECT_EQ(plat::lastNonBlank("a b  "), 3);
  EXPECT_EQ(plat::lastNonBlank("   "), 0);
}

TEST(Text, TextArrayElementsAreOneBased) {
  std::vector<Text<4>> names = {Text<4>("AB"), Text<4>("CDEF")};
  plat::TextArray a = plat::textArray(names);
  EXPECT_EQ(a(2).view(), "CDEF");
  a(1).assign("XY");
  EXPECT_EQ(names[0].view(), "XY  ");
  EXPECT_EQ(a.from(2)(1).view(), "CDEF");
}

TEST(Array1, IndicesCountFromOne) {
  plat::Array1<int, 3> a;
  a(1) = 7;
  a(3) = 9;
  EXPECT_EQ(a.data()[0], 7);
  plat::Span1<int> s = a.from(2);
  // The span holds elements 2 and 3 and counts from 1 again, so s(2) is a(3).
  EXPECT_EQ(s.size(), 2);
  EXPECT_EQ(s(2), 9);
  EXPECT_EQ(a.from(4).size(), 0);
  int raw[6] = {1, 2, 3, 4, 5, 6};
  plat::Span2<int> m(raw, 3, 2);  // column-major
  EXPECT_EQ(m(1, 2), 4);
  EXPECT_EQ(m.col(2)(3), 6);
}

using PlatformDeath = ::testing::Test;

TEST(PlatformDeath, OutOfRangeIndexEndsTheRunWithStatus4) {
  auto pastTheEnd = [] {
    plat::Array1<int, 3> a;
    a(4) = 1;
  };
  EXPECT_EXIT(pastTheEnd(), ::testing::ExitedWithCode(4), "index out of range");
  EXPECT_EXIT(
      {
        Text<3> t;
        t(0) = 'x';
      },
      ::testing::ExitedWithCode(4), "index out of range");
  EXPECT_EXIT(plat::addChecked(INT32_MAX, 1), ::testing::ExitedWithCode(4), "overflow");
  EXPECT_EXIT(plat::mulChecked(65536, 65536), ::testing::ExitedWithCode(4), "overflow");
  EXPECT_EQ(plat::subChecked(-5, 7), -12);
}

}  // namespace
