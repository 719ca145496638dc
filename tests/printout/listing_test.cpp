// The shocks listing written to a file: blocks per variable, runs of equal
// shocks folded, the relevant components found among the shocked ones, the
// shock field, and the page breaks (with a short page length, the same rule
// as with 58 lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_fixture.hpp"
#include "report_fixture.hpp"

namespace {

using plat::int32;
using plat::Text;
using talvix::ComponentSet;
using testsupport::lines;

using reporttest::makeSet;

// The lines of a listing, as the layout composes them.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// Text<15> pads the name with blanks to 15 columns, so the expected line has trailing blanks: "a"
// gives 23 blanks, the letter and 14 more blanks. Passing the bare name would not match the file.
std::string nameLine(std::string_view name) {
  return blanks(23) + std::string(Text<15>(name).view());
}
// Nothing is padded here: callers give the component right-aligned in 6 columns and the shock in
// 17, with six decimals. So -1234567.875 comes with two leading blanks, while 1.0e12 would need 20
// columns and is expected as 17 asterisks.
std::string componentLine(const char* comp6, const char* shock17) {
  return blanks(23) + comp6 + blanks(6) + " SHOCK = " + shock17;
}
// The count leaves out the component already printed above it. Three equal shocks on components 1
// to 3 give a line for 1 and then "next      2". Components 3, 4, 5, 7 fold only 4 and 5, since
// the gap at 6 ends the run.
std::string runLine(const char* run6) {
  return blanks(33) + " next " + run6 + " component(s) have the same shocks";
}
// The five lines that open a later page. The heading tells where the break fell: the padded
// variable name when the block goes on or starts there, two blanks when only the block's closing
// line is left, three blanks when only the end of the listing is left.
std::string continued(std::string_view heading) {
  return lines(
      {"\f", blanks(20) + " SHOCKS (CONTINUED)", "", "", blanks(23) + std::string(heading)});
}
// Five lines, which count towards the page length: at length 10 they leave room for a name line
// and four components.
const std::string opening = lines({"    ", "", blanks(20) + " H", "", ""});
// Written even when no variable is listed, but absent when the listing stops on an error.
const std::string closing = lines({"   E", "", ""});

// Variables a (8), b (3), c (1), d (5), and the listing of the relevant set.
struct ListingCase {
  // list() reads neither this nor the expected file, so the tests outside the table leave both
  // empty.
  const char* what;
  ComponentSet shocked;
  std::vector<float> shocks;
  ComponentSet relevant;
  int32 pagelen;
  std::string file;
};

// ReportFile is already a gtest Test, so only the parameter interface is added. The TEST_F cases
// share this fixture but have no parameter and must not call GetParam().
class Listing : public reporttest::ReportFile, public ::testing::WithParamInterface<ListingCase> {
 protected:
  // The listing of the case; the file's lines.
  std::string list(const ListingCase& c, int32 pagebreak = 0) {
    std::vector<Text<15>> names{Text<15>("a"), Text<15>("b"), Text<15>("c"), Text<15>("d")};
    // Same order as the names and as the four counts given to makeSet. A count equal to the length
    // stands for the whole variable and adds nothing to the component list; a smaller one takes
    // that many entries from it.
    const std::vector<int32> lengths{8, 3, 1, 5};
    // The shocks run over all shocked components in order, not just the relevant ones. With
    // shocked counts 2, 3, 1, 5, variable d starts after six shocks, so its components 2 and 4
    // show the 8th and 10th values.
    talvix::PRSHCK(UNIT, pagebreak, " H", " E", 4, plat::textArray(names), lengths, c.shocked,
                   talvix::MMAXLIST, c.relevant, static_cast<int32>(c.shocks.size()), c.shocks,
                   c.pagelen, err);
    // Closes UNIT, which only SetUp opens, so list() can run once per test.
    return written();
  }
};

TEST_P(Listing, FileAsLaidOut) {
  // Must come first: err and the terminal hold nothing of the listing until list() has run.
  EXPECT_EQ(list(GetParam()), GetParam().file);
  EXPECT_EQ(err.trimmed(), "");
  EXPECT_EQ(term.output(), "");
}

const char* const one = "         1.000000";

// The first case spells its file out without the line helpers, so a wrong width in a helper cannot
// hide there. In the page cases the length is 10. With a two-component block first, nine lines are
// used and b's name would be the tenth with nothing below it, so it moves on. With six components
// the second page holds eight lines and the three closing lines no longer fit, hence a third page.
INSTANTIATE_TEST_SUITE_P(
    Cases, Listing,
    ::testing::Values(
        ListingCase{"equal shocks of consecutive components fold",
                    makeSet({4, 0, 0, 0}, {3, 4, 5, 7}),
                    {1.0f, 1.0f, 1.0f, 1.0f},
                    makeSet({4, 0, 0, 0}, {3, 4, 5, 7}),
                    10000,
                    "    \n\n                     H\n\n\n"
                    "                       a              \n"
                    "                            3       SHOCK =          1.000000\n"
                    "                                  next      2 component(s) have the same "
                    "shocks\n"
                    "                            7       SHOCK =          1.000000\n"
                    "  \n"
                    "   E\n\n\n"},
        ListingCase{"other shocks or a gap do not fold",
                    makeSet({4, 0, 0, 0}, {3, 4, 6, 8}),
                    {1.0f, 2.0f, 2.0f, 2.0f},
                    makeSet({4, 0, 0, 0}, {3, 4, 6, 8}),
                    10000,
                    opening +
                        lines({nameLine("a"), componentLine("     3", one),
                               componentLine("     4", "         2.000000"),
                               componentLine("     6", "         2.000000"),
                               componentLine("     8", "         2.000000"), "  "}) +
                        closing},
        ListingCase{"a run to the last component ends the block",
                    makeSet({0, 3, 0, 0}, {}),
                    {0.5f, 0.5f, 0.5f},
                    makeSet({0, 3, 0, 0}, {}),
                    10000,
                    opening +
                        lines({nameLine("b"), componentLine("     1", "         0.500000"),
                               runLine("     2"), "  "}) +
                        closing},
        ListingCase{"shocks found at their places among all shocks",
                    makeSet({2, 3, 1, 5}, {1, 2}),
                    {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f, 11.0f},
                    makeSet({0, 3, 0, 2}, {2, 4}),
                    10000,
                    opening +
                        lines({nameLine("b"), componentLine("     1", "         3.000000"),
                               componentLine("     2", "         4.000000"),
                               componentLine("     3", "         5.000000"), "  ", nameLine("d"),
                               componentLine("     2", "         8.000000"),
                               componentLine("     4", "        10.000000"), "  "}) +
                        closing},
        ListingCase{"the shock field",
                    makeSet({3, 0, 1, 0}, {1, 2, 5}),
                    {1.5f, -0.25f, 1.0e12f, -1234567.875f},
                    makeSet({3, 0, 1, 0}, {1, 2, 5}),
                    10000,
                    opening +
                        lines({nameLine("a"), componentLine("     1", "         1.500000"),
                               componentLine("     2", "        -0.250000"),
                               componentLine("     5", "*****************"), "  ", nameLine("c"),
                               componentLine("     1", "  -1234567.875000"), "  "}) +
                        closing},
        ListingCase{"no relevant component lists no variable",
                    makeSet({0, 3, 0, 0}, {}),
                    {1.0f, 2.0f, 3.0f},
                    makeSet({0, 0, 0, 0}, {}),
                    10000,
                    opening + closing},
        ListingCase{"a name at the foot of a page goes to the next page",
                    makeSet({2, 1, 0, 0}, {1, 2, 3}),
                    {1.0f, 2.0f, 3.0f},
                    makeSet({2, 1, 0, 0}, {1, 2, 3}),
                    10,
                    opening +
                        lines({nameLine("a"), componentLine("     1", one),
                               componentLine("     2", "         2.000000"), "  "}) +
                        continued(Text<15>("b").view()) +
                        lines({componentLine("     3", "         3.000000"), "  "}) + closing},
        ListingCase{"a break inside a block repeats the name, at the end three blanks",
                    makeSet({6, 0, 0, 0}, {1, 2, 3, 4, 5, 6}),
                    {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f},
                    makeSet({6, 0, 0, 0}, {1, 2, 3, 4, 5, 6}),
                    10,
                    opening +
                        lines({nameLine("a"), componentLine("     1", one),
                               componentLine("     2", "         2.000000"),
                               componentLine("     3", "         3.000000"),
                               componentLine("     4", "         4.000000")}) +
                        continued(Text<15>("a").view()) +
                        lines({componentLine("     5", "         5.000000"),
                               componentLine("     6", "         6.000000"), "  "}) +
                        continued("   ") + closing},
        ListingCase{"a break at the end of a block shows two blanks",
                    makeSet({4, 0, 0, 0}, {1, 2, 3, 4}),
                    {1.0f, 2.0f, 3.0f, 4.0f},
                    makeSet({4, 0, 0, 0}, {1, 2, 3, 4}),
                    10,
                    opening +
                        lines({nameLine("a"), componentLine("     1", one),
                               componentLine("     2", "         2.000000"),
                               componentLine("     3", "         3.000000"),
                               componentLine("     4", "         4.000000")}) +
                        continued("  ") + lines({"  "}) + closing}),
    filetest::CaseName());

// The form feed takes the place of the four blanks on the first line; the other opening lines stay
// the same.
TEST_F(Listing, PageBreakFlagOpensWithAFormFeed) {
  const ListingCase c{"", makeSet({0, 0, 1, 0}, {}), {2.0f}, makeSet({0, 0, 1, 0}, {}), 58, ""};
  EXPECT_EQ(list(c, 1), lines({"\f", "", blanks(20) + " H", "", "", nameLine("c"),
                               componentLine("     1", "         2.000000"), "  "}) +
                            closing);
}

TEST_F(Listing, ARelevantComponentThatIsNotShockedStopsTheListing) {
  // a has components 1 and 3 shocked, d only component 2. The relevant a 3 is found as the second
  // shock, 2.0, but d 4 is not among the shocked ones.
  const ListingCase c{
      "", makeSet({2, 0, 0, 1}, {1, 3, 2}), {1.0f, 2.0f, 3.0f}, makeSet({1, 0, 0, 1}, {3, 4}), 58,
      ""};
  // What was written before the failure stays in the file: d's name stands without a component,
  // and no closing lines follow.
  EXPECT_EQ(list(c), opening + lines({nameLine("a"), componentLine("     3", "         2.000000"),
                                      "  ", nameLine("d")}));
  EXPECT_EQ(err.trimmed(), "E--TYPE: 4  POSITION: 110");
  // The inner routine reports first, then PRSHCK adds its own name and the code left in err.
  EXPECT_EQ(
      term.output(),
      lines({"", " (ERROR RETURN FROM ROUTINE: TSTLEI)", "", " One integer with value            2",
             " should not have been greater than            1", "  ", "",
             " (ERROR RETURN FROM ROUTINE: PRSHCK)", " (E--TYPE: 4  POSITION: 110)", ""}));
}

TEST_F(Listing, ARelevantVariableWithoutShocksFailsAtOnce) {
  // b has a relevant component while no variable is shocked, so the shock vector is empty and the
  // first lookup already fails.
  const ListingCase c{"", makeSet({0, 0, 0, 0}, {}), {}, makeSet({0, 1, 0, 0}, {2}), 58, ""};
  EXPECT_EQ(list(c), opening + lines({nameLine("b")}));
  EXPECT_EQ(err.trimmed(), "E--TYPE: 4  POSITION: 110");
}

}  // namespace
