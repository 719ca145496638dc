// The compatibility test of an old file against the model, and the verbal
// description typed at the terminal.
#include "file_fixture.hpp"

namespace {

using plat::int32;
using testsupport::lines;

// ---- COMPAT

struct CompatCase {
  const char* what;
  // Decides whether a different model name or version is only warned of or makes the files
  // incompatible.
  const char* mode;
  const char* oldName;
  int32 oldVersion;
  std::vector<std::string> oldNames;
  std::vector<int32> oldLengths;
  // "ok" or "no" as COMPAT returns it; a warning still goes with "ok".
  const char* result;
  // The whole terminal output, compared exactly, so an empty string demands silence.
  std::string shown;
};

class Compat : public filetest::FileTest, public ::testing::WithParamInterface<CompatCase> {};

const std::string OLDFILE = " but the information on old file: old.EN4";
// Opens the report of each incompatibility; a case adds the lines for its own difference. The
// warnings have a frame of their own and do not use it.
const std::string REPORT = lines({"", " ??ERROR reading old economic environment.",
                                  " Some information on the old file: old.EN4",
                                  " is incompatible with the corresponding ",
                                  " information on the original .EQ4 file.", "  "});
// Holds the version numbers 1 and 2 in its text, so it fits only cases whose oldVersion is 2.
const std::string VERSION_WARNING =
    lines({"", " **WARNING** ", " The .EQ4 file shows the version number as:            1", OLDFILE,
           " is that the version number is:            2", "  END OF WARNING."});

TEST_P(Compat, ResultAndReport) {
  const CompatCase& c = GetParam();
  // The model's side is the same in each case: SMALL, version 1, with x of length 3 and p of
  // length 2. A case varies only the old file's side and the mode.
  std::vector<plat::Text<15>> names{{"x"}, {"p"}};
  const std::vector<int32> lengths{3, 2};
  std::vector<plat::Text<15>> oldNames;
  for (const std::string& n : c.oldNames) oldNames.emplace_back(n);
  // Starts with a value that no case expects, so a COMPAT that never sets the result fails the
  // test.
  plat::Text<2> result("??");
  // The number of old variables is taken from oldNames, so a case must give oldLengths the same
  // number of elements.
  files::COMPAT("SMALL   ", 1, 2, plat::textArray(names), lengths, plat::Text<8>(c.oldName), c.oldVersion,
                static_cast<int32>(oldNames.size()), plat::textArray(oldNames), c.oldLengths, ".EQ4",
                "old.EN4", c.mode, result, err);
  // Incompatible files are an answer and not an error: even the cases with "no" expect err to stay
  // clear.
  EXPECT_FALSE(failed());
  EXPECT_EQ(result.view(), c.result);
  EXPECT_EQ(shown(), c.shown);
}

// The cases fix these rules. A different version is a warning in mode "e" and an error in mode
// "l"; a different model name is a warning in mode "s" and an error in "l". The number, names and
// lengths of the variables must agree even in "e" or "s". Letter case is ignored in the model name
// but counts in variable names, so P does not match p. With both name and version different, two
// complete warnings follow each other, the name first.
INSTANTIATE_TEST_SUITE_P(
    Differences, Compat,
    ::testing::Values(
        CompatCase{"same", "l", "SMALL", 1, {"x", "p"}, {3, 2}, "ok", ""},
        CompatCase{"model name in other case", "l", "small", 1, {"x", "p"}, {3, 2}, "ok", ""},
        CompatCase{"version warning", "e", "SMALL", 2, {"x", "p"}, {3, 2}, "ok", VERSION_WARNING},
        CompatCase{"version error", "l", "SMALL", 2, {"x", "p"}, {3, 2}, "no",
                   REPORT + lines({" The .EQ4 file shows the version number as:            1",
                                   OLDFILE, " is that the version number is:            2"})},
        CompatCase{"name and version warnings", "s", "BIG", 2, {"x", "p"}, {3, 2}, "ok",
                   lines({"", " **WARNING** ", " The .EQ4 file shows the model as: SMALL   ", OLDFILE,
                          " is that the model is called: BIG     ", "  END OF WARNING."}) +
                       VERSION_WARNING},
        CompatCase{"model error", "l", "BIG", 1, {"x", "p"}, {3, 2}, "no",
                   REPORT + lines({" The .EQ4 file shows the model as: SMALL   ", OLDFILE,
                                   " is that the model is called: BIG     "})},
        CompatCase{"number of variables", "e", "SMALL", 1, {"x"}, {3}, "no",
                   REPORT + lines({" The .EQ4 file shows the model has: ",
                                   "           2 vector variables ", OLDFILE,
                                   " is that there are:            1 vector variables."})},
        CompatCase{"name in other case", "s", "SMALL", 1, {"x", "P"}, {3, 2}, "no",
                   REPORT + lines({" The .EQ4 file indicates that variable  number:            2",
                                   " has name: p              ", OLDFILE,
                                   " is that its name is: P              "})},
        CompatCase{"length", "e", "SMALL", 1, {"x", "p"}, {4, 2}, "no",
                   REPORT + lines({" The .EQ4 file indicates that variable: x              ",
                                   " has length:            3", OLDFILE,
                                   " is that its length is:            4"})}),
    filetest::CaseName());

// ---- VBDSC

class Description : public filetest::FileTest {
 protected:
  // VBDSC with DRUMO's terminator on the typed lines; returns the lines taken.
  std::vector<std::string> describe(std::string_view typed, int32 maxlines = 20) {
    typeIn(typed);
    plat::Text<10> work;
    // A count that VBDSC always has to replace; if it stayed at -1 the loop below would take
    // nothing.
    nlines = -1;
    files::VBDSC(maxlines, "**end     ", nlines, plat::textArray(text), work, err);
    std::vector<std::string> taken;
    // Only trailing blanks may go here, since the tests expect the leading blanks of a typed line
    // to survive.
    for (int32 i = 0; i < nlines; ++i) taken.push_back(text[i].trimmed());
    return taken;
  }
  int32 nlines = 0;
  // Room for 20 lines, so describe must not be called with a larger maxlines.
  std::vector<plat::Text<79>> text = std::vector<plat::Text<79>>(20);
};

// Worded for the default limit of 20 lines; a test with another limit cannot compare against it.
const std::string INSTRUCTIONS = lines(
    {"  ", " VERBAL DESCRIPTION", "  ", " Type in the description, one line at a time, and",
     "     press RETURN after each line.",
     " At most   20 lines are accepted, each line having at most   79 characters.",
     " After the last line is typed, press RETURN and then type",
     "**end     " + std::string(15, ' ') + "(followed by RETURN)", " at the beginning of the next line.",
     "   "});

// The echo shows lines at their full width of 79, so expected lines go through the same text type
// to get their blanks.
std::string padded(std::string_view s) { return std::string(plat::Text<79>(s).view()); }

TEST_F(Description, LinesUpToTheTerminatorAndTheirEcho) {
  // The terminator is recognized in capitals too, but the echo below ends with it as the caller
  // passed it, not as it was typed.
  EXPECT_EQ(describe("A shock to f1\n  second line\n**END\nnot read\n"),
            (std::vector<std::string>{"A shock to f1", "  second line"}));
  EXPECT_FALSE(failed());
  EXPECT_EQ(shown(), INSTRUCTIONS + lines({"  ", padded("A shock to f1"), padded("  second line"),
                                           "**end     ", "  "}));
  // Reading stops right at the terminator, which leaves the rest of the input for whatever the
  // program asks next.
  EXPECT_EQ(term->remainingInput(), "not read\n");
}

TEST_F(Description, TerminatorFirstGivesNoLinesAndNoEcho) {
  EXPECT_TRUE(describe("**end\n").empty());
  EXPECT_EQ(nlines, 0);
  EXPECT_EQ(shown(), INSTRUCTIONS);
}

TEST_F(Description, TerminatorFollowedByTextIsALine) {
  // The first ten characters decide. "**end here" differs from the terminator within them and is a
  // line, while "**end     trailing words" has exactly the terminator there and ends the
  // description.
  EXPECT_EQ(describe("**end here\n**end     trailing words\n"),
            (std::vector<std::string>{"**end here"}));
}

TEST_F(Description, LongLineIsCut) {
  // 82 characters: the last three are dropped and do not turn up as a line of their own.
  const std::string typed = std::string(79, 'a') + "bcd";
  EXPECT_EQ(describe(typed + "\n**end\n"), (std::vector<std::string>{std::string(79, 'a')}));
}

TEST_F(Description, EndsByItselfAtTheMaximum) {
  // The second line reaches the limit, so no terminator is needed and "three" is not taken.
  EXPECT_EQ(describe("one\ntwo\nthree\n", 2), (std::vector<std::string>{"one", "two"}));
  const std::string out = shown();
  EXPECT_TRUE(out.ends_with(lines({" You have now reached the maximum no of lines allowed",
                                   "The description is terminated - there is no need to type **end     ",
                                   "  ", padded("one"), padded("two"), "**end     ", "  "})))
      << out;
}

TEST_F(Description, EndOfInputKeepsTheLinesTaken) {
  // Input that ends without a terminator is an error, yet nlines must still count the line already
  // read.
  EXPECT_EQ(describe("only line\n"), (std::vector<std::string>{"only line"}));
  EXPECT_EQ(error(), "E--END OF FILE DURING READ");
  EXPECT_TRUE(shown().ends_with(
      lines({"", "  **STOP since end of file reached during",
             "    a read statement from default input unit *."}) +
      filetest::ownTrace("VBDSC", "E--END OF FILE DURING READ")));
}

}  // namespace
