// Stage 3: the left-hand side compacted to the endogenous columns, with its
// column numbers, its column and row tests and their messages.
#include <gtest/gtest.h>

#include "stage_run.hpp"
#include "stages.hpp"

namespace stagetest {
namespace {

// The transcript after "END OF STAGE 2.".
std::string afterStage2(const std::string& out) {
  // The mark includes its line end, so the remainder starts at the first character of the next
  // line. If the mark is missing the whole transcript is returned, and the comparison that follows
  // fails with the text in view.
  const std::string mark = " END OF STAGE 2.\n";
  const std::size_t at = out.find(mark);
  return at == std::string::npos ? out : out.substr(at + mark.size());
}

// The lines on the size of the left-hand side. They are printed before a singular matrix is
// refused as well, so both outcomes of the zero tests use them.
std::string reportLines(int32 n, int32 nz) {
  return lines({withInt(" Total number of endogenous variables is: ", n),
                " Total number of nonzero entries ",
                withInt("  in the left hand side matrix is: ", nz)});
}

// The expected matrix is not listed here; the test derives it from the model and the list of
// exogenous variables.
struct CompactCase {
  std::string name;
  eq4::Model model;
  std::string exogenous;
};

class Stage3Compact : public StageRun, public ::testing::WithParamInterface<CompactCase> {};

TEST_P(Stage3Compact, KeepsTheEndogenousColumnsInOrder) {
  // No variable is shocked, so stage 2 scales nothing and the values left in the matrix can be
  // compared with the model's own.
  Plan p;
  p.model = GetParam().model;
  p.exogenous = GetParam().exogenous;
  prepare(p);
  ASSERT_EQ(drumo::stage2(*run), drumo::Flow::Next);
  // Takes the transcript of stage 2 away, so that the next call returns the lines of stage 3
  // alone.
  shown();
  ASSERT_EQ(drumo::stage3(*run), drumo::Flow::Next);

  // the endogenous columns of the model, one after the other
  std::vector<float> values;
  std::vector<int32> rows, cols, starts;
  int32 col = 0;
  const std::vector<Component> endo = complement(p.model, p.exogenous);
  for (Component c : endo) {
    // The column in the full model is the component number plus the lengths of all variables
    // before it. With s(2) ahead of x(2), x(1) is column 1 + 2 = 3.
    int32 column = c.second;
    for (int32 i = 1; i < c.first; ++i) column += p.model.variables[i - 1].length;
    // The new column number counts endogenous columns only, so an exogenous column in between
    // leaves no gap.
    ++col;
    // Positions count from 1, hence the size before the column's entries are added, plus 1.
    starts.push_back(static_cast<int32>(values.size()) + 1);
    for (const eq4::Entry& e : p.model.columns[static_cast<std::size_t>(column - 1)]) {
      values.push_back(e.value);
      rows.push_back(e.row);
      cols.push_back(col);
    }
  }
  // One start more than there are columns: the end of the last column is read from it, so COLPTR(N
  // + 1) must be NZ + 1. In the case variable_taken_in_part the columns a(1), a(3) and b have 2, 1
  // and 2 entries, and the starts are 1, 3, 4 and 6.
  starts.push_back(static_cast<int32>(values.size()) + 1);
  const auto nz = static_cast<int32>(values.size());
  EXPECT_EQ(shown(), lines({"", " BEGIN STAGE 3.", "  "}) +
                         reportLines(static_cast<int32>(endo.size()), nz) +
                         lines({"", " END OF STAGE 3."}));
  // These two stop the test on a wrong size, since the loops below use N and nz to index the
  // expected vectors.
  ASSERT_EQ(run->matrix.N, static_cast<int32>(endo.size()));
  ASSERT_EQ(run->matrix.NZ, nz);
  for (int32 k = 1; k <= nz; ++k) {
    EXPECT_EQ(run->matrix.A(k), values[k - 1]) << k;
    EXPECT_EQ(run->matrix.IRN(k), rows[k - 1]) << k;
    EXPECT_EQ(run->matrix.COLNUM(k), cols[k - 1]) << k;
  }
  for (int32 j = 1; j <= run->matrix.N + 1; ++j)
    EXPECT_EQ(run->matrix.COLPTR(j), starts[j - 1]) << j;
}

// The cases place the exogenous columns last, in the middle of a variable, and first. In the last
// one each kept entry has to move: x(1) goes from position 3 to 1, and x(2) follows from 2.
INSTANTIATE_TEST_SUITE_P(
    Models, Stage3Compact,
    ::testing::Values(
        CompactCase{"example", exampleModel(), "techchange govspend wageshift"},
        CompactCase{"variable_taken_in_part",
                    modelOf("PART", 1, "a taken in part",
                            {{"a", 3}, {"b", 1}, {"s", 1}},
                            {{{1.0f, "a(1)"}, {2.0f, "a(2)"}, {1.0f, "s"}},
                             {{1.0f, "a(3)"}, {3.0f, "a(2)"}, {1.0f, "b"}},
                             {{1.0f, "b"}, {-1.0f, "a(1)"}}}),
                    "a:2 s"},
        CompactCase{"exogenous_first",
                    modelOf("FIRST", 1, "exogenous before endogenous",
                            {{"s", 2}, {"x", 2}},
                            {{{1.0f, "s(1)"}, {1.0f, "x(1)"}, {0.5f, "x(2)"}},
                             {{1.0f, "s(2)"}, {1.0f, "x(2)"}}}),
                    "s"}),
    CaseName());

// nz counts stored entries of the endogenous columns, explicit zeros included; singular tells
// whether the run must end in stage 3.
struct ZeroCase {
  std::string name;
  std::vector<Equation> equations;  // in x(3) and s
  std::string output;               // after stage 2, up to the report
  int32 nz;
  bool singular;
};

class Stage3Zero : public StageRun, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(Stage3Zero, ColumnAndRowTests) {
  Plan p;
  p.model = modelOf("ZERO", 1, "Left-hand sides with zeros", {{"x", 3}, {"s", 1}},
                    GetParam().equations);
  p.exogenous = "s";
  p.shocked = "s";
  p.shocks = {1.0f};
  // One column is retained so that stage 2 does write a scratch file; otherwise the check that a
  // refused run deletes it would prove nothing.
  p.indExogenous = "s";
  p.indEndogenous = "x";
  prepare(p);
  const std::string out = runStages();
  const std::string head = lines({"", " BEGIN STAGE 3.", "  "}) + GetParam().output +
                           reportLines(3, GetParam().nz);
  const std::string rest = afterStage2(out);
  EXPECT_EQ(rest.substr(0, head.size()), head);
  if (GetParam().singular) {
    EXPECT_TRUE(failed);
    // Compared to the very end of the transcript: after the refusal and the deletion message
    // nothing more may be printed.
    EXPECT_EQ(rest.substr(head.size()),
              lines({"", " LHS matrix must be singular, because at least one",
                     "  row or column contains only zeros. Cannot continue.", "",
                     " (ERROR RETURN FROM ROUTINE: DRUMO )",
                     " (E-One row or column of LHS matrix is all zero)", "",
                     "Incomplete .SL4 file deleted."}));
    EXPECT_FALSE(fs::exists(file(SOLUTION_FILE)));
    EXPECT_FALSE(fs::exists(file(SCRATCH_FILE)));
  } else {
    // The 18 characters are the empty line and the closing line with their line ends, 1 + 17. The
    // rest is left out because the run goes on to stage 4.
    EXPECT_EQ(rest.substr(head.size(), 18), lines({"", " END OF STAGE 3."}));
  }
}

// The column test and the row test differ. A column is reported when it has no stored entries, so
// one that stores only 0.0 passes; a row is reported when all its values are zero, stored or not.
// One nonzero value, such as the 2.0 between two zeros, is enough for a row. In the last case all
// columns are reported before the row, and the run is refused once, after the full list.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stage3Zero,
    ::testing::Values(
        ZeroCase{"empty_column",
                 {{{1.0f, "x(1)"}, {1.0f, "s"}},
                  {{1.0f, "x(2)"}, {1.0f, "x(1)"}},
                  {{1.0f, "x(2)"}, {-1.0f, "x(1)"}}},
                 lines({" ** All entries of column       3 of the LHS matrix are zero."}), 5, true},
        ZeroCase{"row_of_exact_zeros",
                 {{{1.0f, "x(1)"}, {1.0f, "x(2)"}},
                  {{0.0f, "x(1)"}, {0.0f, "x(3)"}, {1.0f, "s"}},
                  {{1.0f, "x(3)"}}},
                 lines({" ** All entries of row       2 of the LHS matrix are zero."}), 5, true},
        ZeroCase{"one_nonzero_among_zeros",
                 {{{1.0f, "x(1)"}, {0.0f, "x(2)"}},
                  {{0.0f, "x(1)"}, {2.0f, "x(2)"}, {0.0f, "x(3)"}, {1.0f, "s"}},
                  {{1.0f, "x(3)"}}},
                 "", 6, false},
        ZeroCase{"column_of_stored_zeros",
                 {{{1.0f, "x(1)"}, {0.0f, "x(2)"}},
                  {{1.0f, "x(1)"}, {0.0f, "x(2)"}, {1.0f, "s"}},
                  {{1.0f, "x(3)"}}},
                 "", 5, false},
        ZeroCase{"two_empty_columns_and_an_empty_row",
                 {{{1.0f, "x(1)"}, {1.0f, "s"}}, {{1.0f, "s"}}, {{2.0f, "x(1)"}}},
                 lines({" ** All entries of column       2 of the LHS matrix are zero.",
                        " ** All entries of column       3 of the LHS matrix are zero.",
                        " ** All entries of row       2 of the LHS matrix are zero."}),
                 2, true}),
    CaseName());

}  // namespace
}  // namespace stagetest
