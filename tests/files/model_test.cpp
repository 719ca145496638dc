// Model records: the EQUATIONS reader on the fixture models in any block
// order and framing, each malformed form with its report, and the MODL and
// VARS readers and writers.
#include <climits>
#include <functional>

#include "file_fixture.hpp"

namespace {

using filetest::ownTrace;
using filetest::passTrace;
using plat::int32;
using testsupport::lines;

// The EQUATIONS reader's fixture, with DRUMO's capacities (file_fixture.hpp).
using Model = filetest::EquationsTest;
using Caps = filetest::EquationsCaps;
using Eq4 = filetest::Equations;

// Only the framing varies here. The blocks come from eq4Blocks with its default budgets and order.
std::string smallFile(eq4::Framing framing = eq4::Framing::Escaped) {
  return eq4::fileBytes(eq4::eq4Blocks(eq4::smallModel()), framing);
}

// The small model as RDEQ4 must leave it (start positions 1).
void expectSmall(const Eq4& m) {
  // The name is compared with its padding, all eight characters, while the longer texts are
  // compared after trimming.
  EXPECT_EQ(m.name.view(), "SMALL   ");
  EXPECT_EQ(m.version, 1);
  EXPECT_EQ(m.ident.trimmed(), "Three industries, two prices: a test model");
  // ASSERT rather than EXPECT, because the loop below indexes four names and lengths and has no
  // meaning with another count.
  ASSERT_EQ(m.nvars, 4);
  const char* names[] = {"x", "p", "y", "f"};
  const int32 lengths[] = {3, 2, 1, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m.names[i].trimmed(), names[i]);
    EXPECT_EQ(m.lengths[i], lengths[i]);
  }
  EXPECT_EQ(m.neq, 6);
  EXPECT_EQ(m.nnz, 21);
  // A column belongs to one component of a variable, so the count is the sum of the lengths: 3 + 2
  // + 1 + 3 = 9.
  EXPECT_EQ(m.ncol, 9);
  // Nine columns need ten pointers. The tenth, 22, is one past the 21 nonzeros, so a column's
  // entries run from its own pointer up to the one before the next pointer: column 1 has 22 - 19 =
  // 3 fewer places to hide than the last, with entries 1 and 2 only. The eleventh element must
  // still hold the fill value -9, which shows that nothing is written past the end pointer.
  EXPECT_EQ(std::vector<int32>(m.colptr.begin(), m.colptr.begin() + 11),
            (std::vector<int32>{1, 3, 5, 7, 10, 13, 17, 18, 19, 22, -9}));
  // The values and rows lie column after column without gaps, so one running index follows both
  // arrays through the whole model.
  std::size_t k = 0;
  for (const auto& col : eq4::smallModel().columns)
    for (const eq4::Entry& e : col) {
      EXPECT_EQ(m.a[k], e.value) << k;
      EXPECT_EQ(m.irn[k], e.row) << k;
      ++k;
    }
  // The element after the 21 values keeps its fill value, so the reader stored no more than the
  // file holds.
  EXPECT_EQ(m.a[21], -9.0f);
}

// These two lines are the whole terminal output of a good read. The blank after "and" is part of
// the text and has to stay, since the comparison is exact.
const std::string SUCCESS =
    lines({" The model has            9 variables and ", "           6 equations."});

TEST_F(Model, SmallModelRead) {
  const Eq4 m = read(smallFile());
  EXPECT_FALSE(failed()) << shown();
  expectSmall(m);
  EXPECT_EQ(shown(), SUCCESS);
}

// The registered builders write small.EQ4 and tiny.EQ4 into the test directory, and both files
// must pass through the same reader as the files built in memory.
TEST_F(Model, FixtureSetupsWriteReadableModels) {
  eq4::registerModelFixtures();
  testsupport::fixtureBuilders().at("small-model")(dir);
  testsupport::fixtureBuilders().at("tiny-model")(dir);
  expectSmall(read(bytes("small.EQ4")));
  close();
  const Eq4 m = read(bytes("tiny.EQ4"));
  EXPECT_FALSE(failed()) << shown();
  EXPECT_EQ(m.name.trimmed(), "TINY");
  EXPECT_EQ(m.ncol, 4);
  EXPECT_EQ(m.neq, 2);
  // The repeated 4 marks the third column as empty. The other columns hold 2, 1 and 2 entries,
  // which gives the end pointer 5 + 1 = 6.
  EXPECT_EQ(std::vector<int32>(m.colptr.begin(), m.colptr.begin() + 5),
            (std::vector<int32>{1, 3, 4, 4, 6}));
  EXPECT_EQ(std::vector<int32>(m.irn.begin(), m.irn.begin() + 5), (std::vector<int32>{1, 2, 1, 1, 2}));
}

// ---- any block order, either framing, arrays split in any way

struct LayoutCase {
  const char* what;
  // The labels of the blocks to write, in file order. A label left out here is left out of the
  // file, as CREI is in the length framed and split cases.
  std::vector<std::string> order;
  eq4::Framing framing = eq4::Framing::Escaped;
  // The two budgets limit how much of an array goes into one record. The defaults are ample for
  // the small model, while a budget of 7 forces its 21 values and 9 pointers over several records,
  // and 34 characters cannot take four names of 15.
  int32 numberBudget = 8000;
  int32 textBudget = 30000;
};

class Layouts : public Model, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, SameModel) {
  const LayoutCase& c = GetParam();
  eq4::Model model = eq4::smallModel();
  // The CREI block has to exist before a case can ask for it by label. It carries no model data,
  // so expectSmall holds with or without it.
  model.crei = true;
  model.creiIdent = "<somebody's program>";
  std::vector<eq4::Block> all = eq4::eq4Blocks(model, c.numberBudget, c.textBudget);
  std::vector<eq4::Block> blocks;
  // Each block is picked by its label from the full set, so only the order in the file changes and
  // the contents stay the same in every case.
  for (const std::string& label : c.order) blocks.push_back(eq4::block(all, label));
  const Eq4 m = read(eq4::fileBytes(blocks, c.framing));
  EXPECT_FALSE(failed()) << shown();
  expectSmall(m);
}

// Reading has to succeed even where an array comes before the counts that describe it, such as
// CPTR first and MODL last. The split cases also divide the arrays over records, once in each
// framing.
INSTANTIATE_TEST_SUITE_P(
    Files, Layouts,
    ::testing::Values(
        LayoutCase{"usual", {"CREI", "MODL", "VARS", "NROW", "NONZ", "RPOS", "CPTR"}},
        LayoutCase{"reversed", {"CPTR", "RPOS", "NONZ", "NROW", "VARS", "MODL", "CREI"}},
        LayoutCase{"pointers first", {"MODL", "CPTR", "VARS", "NONZ", "CREI", "NROW", "RPOS"}},
        LayoutCase{"length framed",
                   {"MODL", "VARS", "NROW", "NONZ", "RPOS", "CPTR"},
                   eq4::Framing::Length},
        LayoutCase{"split arrays", {"RPOS", "MODL", "VARS", "NROW", "CPTR", "NONZ"},
                   eq4::Framing::Escaped, 7, 34},
        LayoutCase{"split, length framed", {"NONZ", "NROW", "RPOS", "CPTR", "VARS", "MODL"},
                   eq4::Framing::Length, 5, 19}),
    filetest::CaseName());

// The values and rows start at position 3 and the pointers at position 2. Elements before a start
// keep the fill value -9.
TEST_F(Model, StartPositionsShiftThePointers) {
  const Eq4 m = read(smallFile(), Caps{}, 3, 2);
  EXPECT_FALSE(failed());
  EXPECT_EQ(m.a[0], -9.0f);
  EXPECT_EQ(m.a[2], 1.0f);
  EXPECT_EQ(m.irn[2], 1);
  // The last of the 21 nonzeros lands at position 3 + 21 - 1 = 23, which is index 22.
  EXPECT_EQ(m.irn[22], 5);
  // Pointers refer to positions in the shifted arrays, so each one is 2 higher than with start 1:
  // 1 becomes 3 and the end pointer 22 becomes 24. The fill values on both sides show that exactly
  // ten elements were written.
  EXPECT_EQ(std::vector<int32>(m.colptr.begin(), m.colptr.begin() + 12),
            (std::vector<int32>{-9, 3, 5, 7, 9, 12, 15, 19, 20, 21, 24, -9}));
}

// ---- malformed files

// A model of one variable of 3 components and 2 equations, 2 nonzeros.
eq4::Model threeColumns() {
  eq4::Model m;
  m.name = "THREE";
  m.variables = {{"v", 3}};
  m.equations = 2;
  // The pointers for these columns are 1, 1, 2 with the end at 3. Two equal pointers are valid and
  // mean an empty column. The CPTR cases below replace just the three starts, because the end
  // follows from the number of nonzeros: 2 + 1 = 3.
  m.columns = {{}, {{1, 1.0f}}, {{2, 2.0f}}};
  return m;
}

using Spoil = std::function<void(std::vector<eq4::Block>&)>;

struct BadCase {
  const char* what;
  // Changes the good blocks before they are written. It is null where the capacities or the model
  // alone bring about the error.
  Spoil spoil;
  // The exact error value expected, or an empty text where the read has to succeed.
  const char* error;
  std::vector<std::string> report;  // lines that must be shown, in order
  // The capacities and the model default to a combination that reads without error, so a case
  // names just the part it spoils.
  Caps caps = {};
  eq4::Model model = eq4::smallModel();
};

// The header stays in place, so an empty list gives a block that can be found but has no record to
// read.
void replaceWith(std::vector<eq4::Block>& b, std::string_view label, std::vector<std::string> recs) {
  eq4::block(b, label).records = std::move(recs);
}
// The header goes together with its records, so a search for the label has to fail.
void drop(std::vector<eq4::Block>& b, std::string_view label) {
  std::erase_if(b, [&](const eq4::Block& x) { return x.label == label; });
}
// The place is counted from 0, while the reader reports positions from 1: a row spoiled at 4 is
// reported as I = 5.
std::vector<int32> rowsWith(std::size_t at, int32 row) {
  std::vector<int32> rows;
  for (const auto& col : eq4::smallModel().columns)
    for (const eq4::Entry& e : col) rows.push_back(e.row);
  rows[at] = row;
  return rows;
}
// Only the variable table changes. The columns and equations remain those of the small model, so
// they need not agree with the new lengths.
eq4::Model withVars(std::vector<eq4::Variable> v) {
  eq4::Model m = eq4::smallModel();
  m.variables = std::move(v);
  return m;
}
// The record is moved out of the temporary into the returned value, so the caller never holds a
// reference to an object that has ended.
eq4::Record tagged() { return std::move(eq4::Record().text(eq4::TAG)); }

class BadFiles : public Model, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadFiles, ErrorAndReport) {
  const BadCase& c = GetParam();
  std::vector<eq4::Block> blocks = eq4::eq4Blocks(c.model);
  // Calling an empty std::function throws, so the cases without a spoiler must skip this step.
  if (c.spoil) c.spoil(blocks);
  read(eq4::fileBytes(blocks), c.caps);
  EXPECT_EQ(error(), c.error);
  // The leading newline lets the first line shown be matched like the others, as a whole line
  // between two newlines.
  const std::string out = "\n" + shown();
  std::size_t at = 0;
  for (const std::string& l : c.report) {
    const std::size_t found = out.find("\n" + l + "\n", at);
    ASSERT_NE(found, std::string::npos) << "missing: [" << l << "]\n" << out;
    // The search goes on from the newline that ends the line just found, because the same newline
    // has to open the next match. Starting one character later would miss a line that follows
    // directly. Other lines may stand between two expected ones.
    at = found + l.size() + 1;
  }
  if (!std::string(c.error).empty()) {
    // The output must end with the trace of RDEQ4, in its own form if it raised the error itself
    // or in the passing form if a routine it called did.
    EXPECT_TRUE(out.ends_with(ownTrace("RDEQ4", c.error)) || out.ends_with(passTrace("RDEQ4")))
        << out;
  }
}

// The capacity cases sit just below the need: 5 for 6 equations, 8 for 9 columns, 3 for 4
// variables. The report on a long vector shows the name padded to 15 characters, hence the 14
// blanks after "f". A missing CPTR block is reported after the variable count has been shown, so
// that line alone does not mean success. The empty first column is the one case here that must
// read without error.
INSTANTIATE_TEST_SUITE_P(
    Checks, BadFiles,
    ::testing::Values(
        BadCase{"model tag",
                [](auto& b) {
                  // Name, version and identifier keep their usual widths, so nothing but the tag
                  // can cause the error.
                  replaceWith(b, "MODL", {eq4::Record().text("XXXX").text("SMALL", 8).integer(1).text("", 60).data});
                },
                "E--TYPE: 2  POSITION: 105", {"XXXX", "    "}},
        BadCase{"model record short",
                [](auto& b) { replaceWith(b, "MODL", {tagged().text("SMALL", 8).data}); },
                "E--READ ERROR", {"  **STOP since error during read from"}},
        BadCase{"equations tag",
                [](auto& b) { replaceWith(b, "NROW", {eq4::Record().text("   x").integer(6).data}); },
                "E--TYPE: 2  POSITION: 115", {}},
        BadCase{"no equations record", [](auto& b) { replaceWith(b, "NROW", {}); },
                "E--READ ERROR", {}},
        BadCase{"equations record at the end",
                [](auto& b) {
                  // Moving the empty block to the end decides the error: with another block behind
                  // it the read meets that block's record and gives a read error, while here it
                  // meets the end of the file.
                  drop(b, "NROW");
                  b.push_back({"NROW", {}});
                },
                "E--END OF FILE DURING READ",
                {"  **STOP since end of file reached during"}},
        BadCase{"no NROW block", [](auto& b) { drop(b, "NROW"); }, "E--TYPE: 5",
                {" unable to find header: NROW"}},
        BadCase{"no CPTR block", [](auto& b) { drop(b, "CPTR"); }, "E--TYPE: 5",
                {" The model has            9 variables and ", " unable to find header: CPTR"}},
        BadCase{"too many equations", nullptr, "E--TYPE: 3",
                {"  ", " **STOP because must increase the parameter MMTENDOG",
                 " to at least            6", " The model has            6 equations.", "  "},
                Caps{.eq = 5}},
        BadCase{"too many columns", nullptr, "E--TYPE: 3",
                {" **STOP because must increase the parameter MMTCOL", " to at least            9",
                 " The model has            9 variables.", "  "},
                Caps{.col = 8}},
        BadCase{"vector too long", nullptr, "E--TYPE: 3",
                {"  ", " **STOP because must increase the parameter MMAXLENVECT",
                 " to at least           85", " Vector: f" + std::string(14, ' ') + " has length:           85",
                 "  "},
                Caps{}, withVars({{"x", 3}, {"p", 2}, {"y", 1}, {"f", 85}})},
        BadCase{"negative length", nullptr, "E--TYPE: 2  POSITION: 120", {},
                Caps{}, withVars({{"x", 3}, {"p", 2}, {"y", INT_MIN}, {"f", 3}})},
        BadCase{"names and lengths differ",
                [](auto& b) {
                  auto& vars = eq4::block(b, "VARS").records;
                  // The lengths follow the names in the same block, so the last record is the one
                  // with the lengths. Three lengths then face four names.
                  vars.back() = eq4::headedInts({3, 2, 1})[0];
                },
                "E--TYPE: 2  POSITION: 110", {}},
        BadCase{"too many variables", nullptr, "E--TYPE: 3",
                {" **STOP because must increase the parameter MMTVECTNAME"}, Caps{.vars = 3}},
        BadCase{"no variables", nullptr, "E--TYPE: 1  POSITION: 110", {}, Caps{}, withVars({})},
        BadCase{"fewer rows than nonzeros",
                [](auto& b) { replaceWith(b, "RPOS", eq4::headedInts({1, 2, 3})); },
                "E--TYPE: 2  POSITION: 120", {}},
        BadCase{"fewer pointers than columns",
                [](auto& b) { replaceWith(b, "CPTR", eq4::headedInts({1, 3, 5})); },
                "E--TYPE: 4  POSITION: 130", {}},
        BadCase{"row 0",
                [](auto& b) { replaceWith(b, "RPOS", eq4::headedInts(rowsWith(4, 0))); },
                "E--TYPE: 2",
                {"  ", " **STOP because a row is out of range.",
                 " When I =            5 IRN(I) =            0",
                 " but number of equations is            6", "  "}},
        BadCase{"row beyond the equations",
                [](auto& b) { replaceWith(b, "RPOS", eq4::headedInts(rowsWith(20, 7))); },
                "E--TYPE: 2", {" When I =           21 IRN(I) =            7"}},
        BadCase{"empty first column", nullptr, "", {}, Caps{}, threeColumns()},
        BadCase{"pointer beyond the next",
                [](auto& b) { replaceWith(b, "CPTR", eq4::headedInts({1, 3, 2})); },
                "E--TYPE: 2",
                {"  ", " **STOP because inconsistent column pointer (COLPTR) input.",
                 " When I =            2 COLPTR(I) =            3",
                 " but COLPTR(I+1) =            2", "  "},
                Caps{}, threeColumns()},
        BadCase{"last pointer beyond the end",
                [](auto& b) { replaceWith(b, "CPTR", eq4::headedInts({1, 1, 4})); },
                "E--TYPE: 2",
                {" When I =            3 COLPTR(I) =            4",
                 " but COLPTR(I+1) =            3"},
                Caps{}, threeColumns()},
        BadCase{"pointer 0",
                [](auto& b) { replaceWith(b, "CPTR", eq4::headedInts({0, 1, 2})); },
                "E--TYPE: 2", {" When I =            1 COLPTR(I) =            0"}, Caps{},
                threeColumns()},
        BadCase{"more rows than LLIRN",
                [](auto& b) {
                  // Values and rows both number 4001, so the two counts agree and the report
                  // concerns the room for rows.
                  replaceWith(b, "NONZ", eq4::headedReals(std::vector<float>(4001, 1.0f)));
                  replaceWith(b, "RPOS", eq4::headedInts(std::vector<int32>(4001, 1)));
                },
                "E--TYPE: 3",
                {" **STOP because must increase the parameter LLIRN", " to at least         4001"}},
        BadCase{"huge count of nonzeros",
                [](auto& b) {
                  // The record announces INT_MAX nonzeros but carries no values. The expected
                  // report is about capacity, so the announced count must be checked before values
                  // are read.
                  replaceWith(b, "NONZ", {tagged().integer(1).integer(INT_MAX).integer(0).data});
                },
                "E--TYPE: 3", {" **STOP because must increase the parameter LLICN"}}),
    filetest::CaseName());

// The need includes the start position: nine columns from position 3 reach 3 + 9 - 1 = 11, one
// more than the 10 allowed. The same model fits with start 1. The report adds the start position
// here so that the 11 can be understood.
TEST_F(Model, ColumnCapacityReportWithAStartPosition) {
  read(smallFile(), Caps{.col = 10}, 1, 3);
  EXPECT_EQ(error(), "E--TYPE: 3");
  EXPECT_EQ(shown(), lines({"  ", " **STOP because must increase the parameter MMTCOL",
                            " to at least           11", " The model has            9 variables.",
                            " The column pointers are read into the",
                            "  array beginning at position            3", "  "}) +
                         ownTrace("RDEQ4", "E--TYPE: 3"));
}

// Positions count from 1, so a pointer start of 0 is an argument error.
TEST_F(Model, BadStartPositions) {
  read(smallFile(), Caps{}, 1, 0);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION:  90");
}

// ---- MODL and VARS alone

TEST_F(Model, ModelIdentificationWithAnyTag) {
  // RMODEL hands back the tag it finds without judging it. RDEQ4 is stricter and stops on a tag
  // such as XXXX.
  openBytes(eq4::fileBytes(
      {{"MODL", {eq4::Record().text("ABCD").text("OLDM", 8).integer(7).text("id", 60).data}}}));
  plat::Text<8> name;
  plat::Text<60> ident;
  plat::Text<4> tag;
  int32 version = 0;
  files::RMODEL(UNIT, name, version, ident, tag, err);
  EXPECT_FALSE(failed());
  EXPECT_EQ(tag.view(), "ABCD");
  EXPECT_EQ(name.trimmed(), "OLDM");
  EXPECT_EQ(version, 7);
  EXPECT_EQ(ident.trimmed(), "id");
  // The tag variable must have the exact length of four characters, and a longer one is refused as
  // an argument error.
  plat::Text<5> wrongTag;
  files::RMODEL(UNIT, name, version, ident, wrongTag, err);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION: 110");
}

// Unit 0 means the terminal, and a negative unit is refused. Lines in a file start with one blank
// more than on the terminal. The version has a field of five characters, so 12 is padded on the
// left and 123456, with six digits, becomes five asterisks.
TEST_F(Model, ModelShownOnTheTerminalAndInAFile) {
  files::TMODEL(0, "SMALL   ", 12, "an identifier", err);
  EXPECT_EQ(shown(), lines({"", "THE UNDERLYING MODEL IS: SMALL   ", " VERSION NUMBER:    12",
                            "  IDENTIFIER IS: an identifier"}));
  openNew("p.TA5", "formatted");
  files::TMODEL(UNIT, "SMALL   ", 123456, "x", err);
  close();
  EXPECT_EQ(bytes("p.TA5"), "\r\n THE UNDERLYING MODEL IS: SMALL   \r\n  VERSION NUMBER: *****\r\n"
                            "   IDENTIFIER IS: x\r\n");
  files::TMODEL(-1, "SMALL   ", 1, "x", err);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION: 110");
}

TEST_F(Model, VariableTableWrittenAsTheIndependentWriterDoesAndReadBack) {
  std::vector<plat::Text<15>> names{{"x"}, {"prices"}, {"y"}};
  const std::vector<int32> lengths{3, 2, 1};
  openNew("v.dat");
  // The budgets 5 and 34 are the ones given to the independent writer below. Three names of 15
  // characters make 45, more than 34, so the names are divided over records.
  files::WRVARS(UNIT, 3, 3, plat::textArray(names), lengths, 5, 34, "    ", err);
  ASSERT_FALSE(failed());
  close();
  std::vector<eq4::Block> want{{"VARS", eq4::headedTexts({"x", "prices", "y"}, 15, 34)}};
  // The records with the lengths go into the same VARS block, after those with the names.
  for (auto& r : eq4::headedInts(lengths, 5)) want[0].records.push_back(r);
  EXPECT_EQ(bytes("v.dat"), eq4::fileBytes(want));

  openOld("v.dat");
  int32 nvars = 0;
  // The arrays have the full capacity of 75 passed to RDVARS, though the file fills three
  // elements.
  std::vector<plat::Text<15>> got(75);
  std::vector<int32> gotLengths(75);
  plat::Text<4> tag;
  files::RDVARS(UNIT, 75, "MMTVECTNAME", 84, "MMAXLENVECT", nvars, plat::textArray(got), gotLengths,
                "    ", tag, err);
  EXPECT_FALSE(failed());
  ASSERT_EQ(nvars, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got[i].view(), names[i].view());
    EXPECT_EQ(gotLengths[i], lengths[i]);
  }
}

TEST_F(Model, VariableTableWriterChecksItsArguments) {
  std::vector<plat::Text<15>> names(3);
  openNew("v.dat");
  // The count of 4 is more than the three names supplied. WR1C1B raises the error and WRVARS
  // passes it on, so both appear in the trace, the raising routine first.
  files::WRVARS(UNIT, 3, 4, plat::textArray(names), std::vector<int32>(3), 8000, 30000, "    ",
                err);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION: 140");
  EXPECT_TRUE(shown().ends_with(ownTrace("WR1C1B", "E--TYPE: 1  POSITION: 140") +
                                passTrace("WRVARS")));
}

}  // namespace
