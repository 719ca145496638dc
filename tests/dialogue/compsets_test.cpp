// Operations on component sets: copy, empty, macro choice, marks, and the
// selector of a subset within a universe.
#include <gtest/gtest.h>

#include <vector>

#include "dialogue/compsets.hpp"
#include "terminal.hpp"

namespace {

using dialogue::failed;
using plat::Text;
using testsupport::FakeTerminal;
using testsupport::lines;
using Ints = std::vector<int>;

// Only two of the three list entries are in use, so the 9 is not copied and the last slot keeps
// its -7.
TEST(ComponentSet, CopyTakesTheUsedEntriesOnly) {
  Text<70> errval;
  const Ints cnt = {3, 0, 2}, list = {4, 6, 9};
  Ints cntDst(3, -1), listDst = {-7, -7, -7};
  int nlistDst = -1;
  dialogue::EQPTR(3, cnt, 3, 2, list, cntDst, nlistDst, listDst, errval);
  EXPECT_EQ(cntDst, cnt);
  EXPECT_EQ(nlistDst, 2);
  EXPECT_EQ(listDst, (Ints{4, 6, -7}));
  // an empty list copies the counts and leaves the target's list alone
  dialogue::EQPTR(3, Ints{1, 1, 1}, 3, 0, list, cntDst, nlistDst, listDst, errval);
  EXPECT_EQ(cntDst, (Ints{1, 1, 1}));
  EXPECT_EQ(nlistDst, 0);
  EXPECT_EQ(listDst, (Ints{4, 6, -7}));
  EXPECT_EQ(errval.trimmed(), "");
}

TEST(ComponentSet, EmptyingKeepsTheOldEntries) {
  Text<70> errval;
  Ints cnt = {3, 2, 1}, list = {1, 2};
  int nlist = 2;
  // The list is not passed at all; the count of 0 is what makes its old entries unused.
  dialogue::ZROPTR(3, cnt, nlist, errval);
  EXPECT_EQ(cnt, (Ints{0, 0, 0}));
  EXPECT_EQ(nlist, 0);
  EXPECT_EQ(list, (Ints{1, 2}));
}

TEST(ComponentSet, MacroChoiceTakesAvailableVariablesOfLengthOne) {
  Text<70> errval;
  const Ints len = {3, 1, 2, 1, 1};
  Ints chosen(5, 9);
  int nlist = -1, n = -1;
  // a macro not available and a length-2 variable held whole are not macros
  dialogue::MCPTR(5, len, Ints{3, 1, 2, 0, 1}, chosen, nlist, n, errval);
  // Variables 2 and 5 have both length 1 and count 1. Variable 4 has length 1 but count 0. No
  // component list is needed for whole variables, so nlist is 0.
  EXPECT_EQ(chosen, (Ints{0, 1, 0, 0, 1}));
  EXPECT_EQ(nlist, 0);
  EXPECT_EQ(n, 2);
  dialogue::MCPTR(5, len, Ints{3, 0, 2, 0, 0}, chosen, nlist, n, errval);
  EXPECT_EQ(chosen, (Ints{0, 0, 0, 0, 0}));
  EXPECT_EQ(n, 0);
}

TEST(ComponentSet, MarksNegateAndRestoreThePositiveCounts) {
  Text<70> errval;
  Ints cnt = {2, 0, -3, 5};
  int marked = -1;
  dialogue::NEGC(4, cnt, marked, errval);
  // The -3 was negative already, so it is left alone and not counted: marked covers just the 2 and
  // the 5.
  EXPECT_EQ(cnt, (Ints{-2, 0, -3, -5}));
  EXPECT_EQ(marked, 2);
  dialogue::PLUSC(4, cnt, errval);
  // PLUSC turns every negative count positive, including the -3 that NEGC did not mark, so the
  // pair does not restore a set that held negatives beforehand. Calling it again changes nothing.
  EXPECT_EQ(cnt, (Ints{2, 0, 3, 5}));
  dialogue::PLUSC(4, cnt, errval);
  EXPECT_EQ(cnt, (Ints{2, 0, 3, 5}));
  Ints none = {0, 0};
  dialogue::NEGC(2, none, marked, errval);
  EXPECT_EQ(marked, 0);
}

TEST(ComponentSet, OneVariablesFlags) {
  Text<70> errval;
  const Ints list = {9, 2, 5};
  Ints flags(6, 7);
  int pos = 1;
  // pos counts the list entries already used up. With pos = 1 the 9 is skipped, the next two
  // entries set flags 2 and 5 to -1, and pos moves on to 3. Flags not named keep their 7.
  dialogue::VLSET(6, 2, -1, 3, 3, list, pos, flags, errval);
  EXPECT_EQ(flags, (Ints{7, -1, 7, 7, -1, 7}));
  EXPECT_EQ(pos, 3);
  dialogue::VLSET(6, 6, 0, 3, 3, list, pos, flags, errval);  // whole: the position stays
  EXPECT_EQ(flags, (Ints{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(pos, 3);
}

// Universe: XDOT (3) whole, gdp (1) absent, Prices (8) components 2 and 5,
// labour (4) whole. Subset: XDOT 2, Prices 5, labour whole.
struct Selector : ::testing::Test {
  const Ints len = {3, 1, 8, 4};
  // A count equal to the length means the whole variable and takes no list entries, so ulist holds
  // only the two components of Prices.
  const Ints ucnt = {3, 0, 2, 4}, ulist = {2, 5};
  // The same numbers as ulist but split differently: the 2 belongs to XDOT and the 5 to Prices.
  const Ints scnt = {1, 0, 1, 4}, slist = {2, 5};
  Ints flags = Ints(12, 7), work = Ints(8, 0);
  int usize = -1, ssize = -1;
  Text<70> errval;

  // The capacities are passed apart from the real array sizes, so a test can claim less room
  // without resizing flags or work.
  void build(int flagcap, int workcap) {
    dialogue::SBSET(4, len, ucnt, 2, 2, ulist, scnt, 2, slist, flagcap, workcap, flags, usize, ssize,
                    work, errval);
  }
};

TEST_F(Selector, OneFlagPerUniverseComponentInOrder) {
  build(9, 8);  // exactly the universe's size
  EXPECT_FALSE(failed(errval));
  EXPECT_EQ(usize, 9);
  EXPECT_EQ(ssize, 6);
  // XDOT gives 0 1 0, Prices gives 0 1 for its components 2 and 5, and labour gives four 1s; the
  // three slots beyond usize stay 7.
  EXPECT_EQ(flags, (Ints{0, 1, 0, 0, 1, 1, 1, 1, 1, 7, 7, 7}));
}

TEST_F(Selector, SubsetEqualToTheUniverseOrEmpty) {
  dialogue::SBSET(4, len, ucnt, 2, 2, ulist, ucnt, 2, ulist, 12, 8, flags, usize, ssize, work, errval);
  EXPECT_EQ(ssize, usize);
  EXPECT_EQ(flags, (Ints{1, 1, 1, 1, 1, 1, 1, 1, 1, 7, 7, 7}));
  dialogue::SBSET(4, len, ucnt, 2, 2, ulist, Ints{0, 0, 0, 0}, 0, slist, 12, 8, flags, usize, ssize,
                  work, errval);
  EXPECT_EQ(usize, 9);
  EXPECT_EQ(ssize, 0);
  EXPECT_EQ(flags, (Ints{0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 7, 7}));
  // an empty universe writes no flag
  flags.assign(12, 7);
  // flags was refilled with 7 because the call before left nine zeros, which would look like
  // written flags here.
  dialogue::SBSET(4, len, Ints{0, 0, 0, 0}, 2, 0, ulist, Ints{0, 0, 0, 0}, 0, slist, 12, 8, flags,
                  usize, ssize, work, errval);
  EXPECT_EQ(usize, 0);
  EXPECT_EQ(ssize, 0);
  EXPECT_EQ(flags, Ints(12, 7));
  EXPECT_FALSE(failed(errval));
}

TEST_F(Selector, CapacitiesAreChecked) {
  {
    FakeTerminal term;
    build(8, 8);  // one flag too few
    EXPECT_EQ(errval.trimmed(), "E--TYPE: 3  POSITION: 120");
    // The size needed is reported even though the call fails.
    EXPECT_EQ(usize, 9);
    EXPECT_EQ(term.output(),
              lines({"", " (ERROR RETURN FROM ROUTINE: TSTLEI)", "",
                     " One integer with value            9",
                     " should not have been greater than            8", "  ", "",
                     " (ERROR RETURN FROM ROUTINE: SBSET )", " (E--TYPE: 3  POSITION: 120)", ""}));
  }
  // errval still holds the first failure, so it is cleared to make the next code come from the
  // second call.
  errval = "";
  FakeTerminal term;
  build(12, 7);  // Prices is longer than the work array
  EXPECT_EQ(errval.trimmed(), "E--TYPE: 3  POSITION: 110");
  // The call stops at Prices, whose 8 components exceed the 7 allowed, with only the 3 of XDOT
  // counted so far.
  EXPECT_EQ(usize, 3);
}

}  // namespace
