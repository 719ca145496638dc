// The details of the old solution and the environment report written to a
// file: the name line, the description, the sentence on the solutions
// available, and the messages that stand for listings of whole sets.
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
using Report = reporttest::ReportFile;

// Describes one file and the text it must produce. The name lines are given per case because a
// long name moves to a line of its own, and the last text is the sentence that the two solution
// flags select.
struct DetailsCase {
  const char* what;
  std::string name;
  int32 ndesc;
  const char* individual;
  const char* cumulative;
  std::string nameLines;
  std::string available;
};

class Details : public Report, public ::testing::WithParamInterface<DetailsCase> {};

TEST_P(Details, AsLaidOut) {
  const DetailsCase& c = GetParam();
  // Both lines are handed over in each case, and ndesc decides how many are written; with 1,
  // "Second." must not appear. The expected lines use view(), which keeps the blanks that fill
  // each text to 79 characters.
  std::vector<Text<79>> desc{Text<79>("First line of the description."), Text<79>("Second.")};
  talvix::TY1SL4(UNIT, c.name, Text<8>("MODEL"), 12, Text<60>("An identifier"), 20, c.ndesc,
                 plat::textArray(desc), 0.25f, c.individual, c.cumulative, err);
  std::string description;
  for (int32 i = 0; i < c.ndesc; ++i) description += " " + std::string(desc[i].view()) + "\n";
  EXPECT_EQ(written(),
            "  \n" + c.nameLines +
                lines({"", " THE UNDERLYING MODEL IS: MODEL   ", "  VERSION NUMBER:    12",
                       "   IDENTIFIER IS: " + std::string(Text<60>("An identifier").view()), "  ",
                       " WHAT FOLLOWS IS A VERBAL DESCRIPTION OF THE OLD SIMULATION", "  "}) +
                description +
                lines({"  ", " The value of U used in LUFACT was:    0.250000    ", "  "}) +
                c.available + "  \n");
  EXPECT_EQ(err.trimmed(), "");
}

// The words before the name take 23 columns. With 53 + 4 = 57 characters the line is exactly 80
// columns long; one character more would make 81, so the name then starts a new line.
const std::string name57 = std::string(53, 'N') + ".SL4";
const std::string name58 = std::string(54, 'N') + ".SL4";

// A solution counts as available for a lower-case "y" and for no other value tried here: the
// capital "Y" gives the same sentence as "n" would.
INSTANTIATE_TEST_SUITE_P(
    Cases, Details,
    ::testing::Values(
        DetailsCase{"both kinds", "a.SL4", 2, "y", "y", " The solution file is: a.SL4\n",
                    lines({" Both individual columns and cumulative solution",
                           " are available in this solution file."})},
        DetailsCase{"individual columns only", "a.SL4", 2, "y", "n",
                    " The solution file is: a.SL4\n",
                    " Only individual columns are available in this solution file.\n"},
        DetailsCase{"cumulative only, a capital Y not counted", "a.SL4", 1, "Y", "y",
                    " The solution file is: a.SL4\n",
                    " Only cumulative solution is available in this solution file.\n"},
        DetailsCase{"no solutions and no description", "a.SL4", 0, "n", "n",
                    " The solution file is: a.SL4\n",
                    " No solutions are available in this solution file.\n"},
        DetailsCase{"name of 57 characters fits the line", name57, 1, "y", "y",
                    " The solution file is: " + name57 + "\n",
                    lines({" Both individual columns and cumulative solution",
                           " are available in this solution file."})},
        DetailsCase{"name of 58 characters goes on the next line", name58, 1, "y", "y",
                    " The solution file is: \n" + name58 + "\n",
                    lines({" Both individual columns and cumulative solution",
                           " are available in this solution file."})}),
    filetest::CaseName());

TEST_F(Report, DetailsRefuseANegativeUnit) {
  std::vector<Text<79>> desc(1);
  talvix::TY1SL4(-1, "a.SL4", "MODEL", 1, "", 20, 0, plat::textArray(desc), 0.5f, "y", "y", err);
  EXPECT_EQ(err.trimmed(), "E--TYPE: 1  POSITION: 110");
  EXPECT_EQ(written(), "");
  // Just the end of the terminal output is compared, so the messages ahead of the trace are left
  // open.
  EXPECT_TRUE(term.output().ends_with(filetest::ownTrace("TY1SL4", "E--TYPE: 1  POSITION: 110")));
}

// Variables g (2, exogenous) and h, k (1 and 3, endogenous).
class Environment : public Report {
 protected:
  // Keeps the variables and their exogenous and endogenous sets fixed, so that a test varies just
  // the shocked and retained sets and the two flags. The number of shocks passed on is the size of
  // the vector, which lets a test hand over too few.
  void report(const ComponentSet& shocked, std::vector<float> shocks, const ComponentSet& inex,
              const ComponentSet& innd, const ComponentSet& cmnd, const char* individual = "y",
              const char* cumulative = "y") {
    std::vector<Text<15>> names{Text<15>("g"), Text<15>("h"), Text<15>("k")};
    const std::vector<int32> lengths{2, 1, 3};
    talvix::TY2SL4(UNIT, 3, plat::textArray(names), lengths, talvix::MMAXLIST, individual,
                   cumulative, makeSet({2, 0, 0}, {}), makeSet({0, 1, 3}, {}), shocked,
                   static_cast<int32>(shocks.size()), shocks, inex, innd, cmnd, 80, err);
  }
  // The total comes as text with its leading blanks, because the number stands right-aligned in
  // the line.
  static std::string setLines(const char* kind, const char* total,
                              std::initializer_list<std::string_view> vars) {
    return lines({"", std::string("  TOTAL NUMBER OF ") + kind + " VARIABLES IS: " + total,
                  "    THEY ARE AS FOLLOWS:", ""}) +
           lines(vars);
  }
  static std::string allThe(const char* first, const char* second) {
    return lines({"", std::string("   ALL THE ") + first + " VARIABLES ARE " + second + ".", ""});
  }
  // Each successful report begins with these two listings, since the sets behind them do not
  // change: 2 components of g, and 1 + 3 = 4 of h and k.
  const std::string environment = setLines("exogenous", "      2",
                                           {" All     2 components of g    "
                                            "          "}) +
                                  setLines("endogenous", "      4",
                                           {" All     1 components of h              ",
                                            " All     3 components of k              "});
  // The frame around the shock rows. The heading names g alone, as it is the one variable that
  // these tests shock.
  static std::string shocksOf(std::initializer_list<std::string_view> body) {
    return lines({"    ", "", "                     THE SHOCKS ARE AS FOLLOWS.", "", "",
                  "                       g              "}) +
           lines(body) + lines({"  ", "   END OF THE SHOCKS.", "", ""});
  }
};

// A set equal to the whole exogenous or endogenous set gives one sentence; any part of it is
// listed. Here the cumulative set holds 2 of the 4 endogenous components, both from k, and is
// listed with their numbers. The second shock equals the first, so it is not printed as a row but
// counted in the line about the next components.
TEST_F(Environment, WholeSetsAreNamedInsteadOfListed) {
  report(makeSet({2, 0, 0}, {}), {1.0f, 1.0f}, makeSet({2, 0, 0}, {}), makeSet({0, 1, 3}, {}),
         makeSet({0, 0, 2}, {1, 3}));
  EXPECT_EQ(written(),
            environment + allThe("exogenous", "shocked") +
                shocksOf({"                            1       SHOCK =          1.000000",
                          "                                  next      1 component(s) have the "
                          "same shocks"}) +
                allThe("exogenous", "individually-retained exogenous") +
                allThe("endogenous", "individually-retained endogenous") +
                setLines("cumulatively-retained endogenous", "      2",
                         {" Just     2 of the     3 components of k               -- namely "
                          "components:",
                          "   1, 3" + std::string(75, ' ')}));
  EXPECT_EQ(err.trimmed(), "");
}

// With both flags "n" the three retained sets are still passed but leave no trace in the report.
// The list of component numbers is filled with blanks to 82 characters: 4 + 78 here, 7 + 75 for
// "1, 3" in the test above.
TEST_F(Environment, NoRetainedSetsWithoutTheirSolutions) {
  report(makeSet({1, 0, 0}, {2}), {0.5f}, makeSet({1, 0, 0}, {2}), makeSet({0, 1, 0}, {}),
         makeSet({0, 1, 0}, {}), "n", "n");
  EXPECT_EQ(written(),
            environment +
                setLines("shocked", "      1",
                         {" Just     1 of the     2 components of g               -- namely "
                          "components:",
                          "   2" + std::string(78, ' ')}) +
                shocksOf({"                            2       SHOCK =          0.500000"}));
}

// Two components are shocked but one value is given. The mismatch is found before the first line
// is written, so the file stays empty.
TEST_F(Environment, ShockValuesMustMatchTheShockedSet) {
  report(makeSet({2, 0, 0}, {}), {1.0f}, makeSet({2, 0, 0}, {}), makeSet({0, 1, 3}, {}),
         makeSet({0, 1, 3}, {}));
  EXPECT_EQ(err.trimmed(), "E--TYPE: 1  POSITION: 110");
  EXPECT_EQ(written(), "");
}

}  // namespace
