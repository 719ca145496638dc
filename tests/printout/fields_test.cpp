// The fields of table lines: a real with a number of decimals (the rounding
// in single precision, the zero and overflow forms), and groups of label,
// integer and real fields with their checks and reports.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "file_fixture.hpp"
#include "printout/printout.hpp"
#include "terminal.hpp"

namespace {

using plat::int32;
using plat::Text;
using testsupport::FakeTerminal;
using testsupport::lines;

using filetest::ownTrace;
using filetest::passTrace;

// ---- RTOCH

struct RealCase {
  const char* what;
  float x;
  int32 ndec;
  // A field needs one digit, the point, the decimals and a last column for the mark, thus ndec + 3
  // columns: 5 for two decimals.
  int32 length;
  // The last column is blank after a number and '*' after one that is exactly zero, so 0.004 shown
  // as 0.00 can be told from a true zero. A number that does not fit gives its sign and then '*'
  // in all other columns.
  const char* field;
};

class RealField : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealField, IsWrittenColumnByColumn) {
  const RealCase& c = GetParam();
  FakeTerminal term;
  // Filled with '?' beforehand, so a column that RTOCH leaves unwritten shows up in the
  // comparison.
  std::string out(static_cast<std::size_t>(c.length), '?');
  Text<70> err;
  talvix::RTOCH(c.x, c.ndec, plat::TextRef(out.data(), c.length), err);
  EXPECT_EQ(out, c.field);
  EXPECT_EQ(err.trimmed(), "");
  EXPECT_EQ(term.output(), "");
}

// Has no meaningful sign, yet the field must still be defined: it takes the overflow form with a
// minus.
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Inf = std::numeric_limits<float>::infinity();

// The digits expected follow from single precision, not from decimal rounding. 2.675f is stored as
// about 2.67499995 and still gives 2.68, while the exact half 0.125 gives 0.12; doing the sums in
// double precision could change such cases. Ten columns with two decimals leave six for the
// integer part, and a minus sign takes one of them: 999999 and -99999 fit, 1000000 and -100000 do
// not. In the shortest field the sign of -0.25 has no column and is dropped without an error.
INSTANTIATE_TEST_SUITE_P(
    Values, RealField,
    ::testing::Values(RealCase{"one and a half", 1.5f, 2, 10, "     1.50 "},
                      RealCase{"minus one and a half", -1.5f, 2, 10, "    -1.50 "},
                      RealCase{"small positive rounds to zero", 0.004f, 2, 10, "     0.00 "},
                      RealCase{"small negative keeps its sign", -0.004f, 2, 10, "    -0.00 "},
                      RealCase{"exact zero", 0.0f, 2, 10, "     0.00*"},
                      RealCase{"negative zero", -0.0f, 2, 10, "     0.00*"},
                      RealCase{"one eighth falls below the half", 0.125f, 2, 10, "     0.12 "},
                      RealCase{"half a unit falls below it", 0.005f, 2, 10, "     0.00 "},
                      RealCase{"2 675 rounds up", 2.675f, 2, 10, "     2.68 "},
                      RealCase{"0 015 rounds down", 0.015f, 2, 10, "     0.01 "},
                      RealCase{"six integer digits fit", 999999.0f, 2, 10, "999999.00 "},
                      RealCase{"seven integer digits overflow", 1000000.0f, 2, 10, "+*********"},
                      RealCase{"five negative digits fit", -99999.0f, 2, 10, "-99999.00 "},
                      RealCase{"six negative digits overflow", -100000.0f, 2, 10, "-*********"},
                      RealCase{"1E8 integer part too long", 1.0e8f, 2, 10, "+*********"},
                      RealCase{"minus 1E8", -1.0e8f, 2, 10, "-*********"},
                      RealCase{"above 2E9", 3.0e9f, 2, 10, "+*********"},
                      RealCase{"below minus 2E9", -3.0e9f, 2, 10, "-*********"},
                      RealCase{"infinity", Inf, 2, 10, "+*********"},
                      RealCase{"not a number", NaN, 2, 10, "-*********"},
                      RealCase{"no decimals", 12.4f, 0, 8, "    12. "},
                      RealCase{"no decimals rounds a half up", 0.5f, 0, 8, "     1. "},
                      RealCase{"no decimals rounds a negative half away", -0.5f, 0, 8, "    -1. "},
                      RealCase{"no decimals exact zero", 0.0f, 0, 8, "     0.*"},
                      RealCase{"six decimals", 0.1f, 6, 14, "     0.100000 "},
                      RealCase{"six decimals negative", -2.5f, 6, 14, "    -2.500000 "},
                      RealCase{"six decimals exact zero", 0.0f, 6, 14, "     0.000000*"},
                      RealCase{"shortest field", 1.5f, 2, 5, "1.50 "},
                      RealCase{"shortest field has no room for the sign", -0.25f, 2, 5, "0.25 "},
                      RealCase{"minus sign in the first column", -0.25f, 2, 6, "-0.25 "}),
    filetest::CaseName());

TEST(RealFieldErrors, FieldTooShortForTheDecimals) {
  FakeTerminal term;
  std::string out(10, '?');
  Text<70> err;
  // Eight decimals need 11 columns and there are 10. The field is blanked even though the call
  // fails, so the caller does not print old contents.
  talvix::RTOCH(1.0f, 8, plat::TextRef(out.data(), 10), err);
  EXPECT_EQ(err.trimmed(), "E--TYPE: 1");
  EXPECT_EQ(out, std::string(10, ' '));
  EXPECT_EQ(term.output(),
            lines({" ??error in RTOCH ", " NDEC =            8", " LEN(CHAR) =           10"}) +
                ownTrace("RTOCH", "E--TYPE: 1"));
}

TEST(RealFieldErrors, NegativeDecimals) {
  FakeTerminal term;
  std::string out(10, '?');
  Text<70> err;
  talvix::RTOCH(1.0f, -1, plat::TextRef(out.data(), 10), err);
  EXPECT_EQ(err.trimmed(), "E--TYPE: 1");
  // The length of the field is not reported here, unlike in the test above: a negative number of
  // decimals is refused whatever the length.
  EXPECT_EQ(term.output(), lines({" ??error in RTOCH ", " NDEC =           -1"}) +
                               ownTrace("RTOCH", "E--TYPE: 1"));
}

// ---- groups of fields

// The table line of 30 columns, '.' where nothing is written.
struct GroupCase {
  const char* what;
  char routine;  // 'C' labels, 'I' integers, 'R' reals
  int32 first;   // first index (the row for reals)
  int32 nfields;
  // Distance from the start of one field to the start of the next. The group must end within the
  // line: from column 1, two fields of 15 fill its 30 columns, while three of 10 from column 2
  // would reach column 31 and are refused.
  int32 totwidth;
  // For reals this is the number of decimals, and the value takes ID + IWMINUSID columns, here 2 +
  // 4 = 6 in the usual case.
  int32 width;  // WRITELEN, IW, or ID (IWMINUSID 4)
  // Columns skipped at the left of each field. They are not blanked, so the dots remain there.
  int32 lspace;
  int32 outstart;
  const char* line;
  const char* shown;  // terminal lines before the trace line
  const char* error;
};

class FieldGroup : public ::testing::TestWithParam<GroupCase> {};

// Runs one of the three routines on a line of dots. A refused group must leave all 30 dots in
// place, so the checks have to come before the first field is written.
TEST_P(FieldGroup, FillsItsFieldsOrRefuses) {
  const GroupCase& c = GetParam();
  FakeTerminal term;
  std::string line(30, '.');
  const plat::TextRef out(line.data(), 30);
  Text<70> err;
  std::vector<Text<15>> labels{Text<15>("Prices_and_wage"), Text<15>("gdp"),
                               Text<15>("labour_force")};
  const std::vector<int32> ints{100000, 12345, -7};
  // Stored column by column: the first row is 1.5, 0.0, 3.0 and the second -0.25, 2.0, 4.0.
  const std::vector<float> reals{1.5f, -0.25f, 0.0f, 2.0f, 3.0f, 4.0f};  // 2 rows by 3 columns
  const char* name = "";
  switch (c.routine) {
    case 'C':
      name = "PRCH";
      talvix::PRCH(3, plat::textArray(labels), c.first, c.nfields, c.totwidth, c.width, c.lspace,
                   out, c.outstart, err);
      break;
    case 'I':
      name = "PRIG";
      talvix::PRIG(3, ints, c.first, c.nfields, c.totwidth, c.width, c.lspace, out, c.outstart,
                   err);
      break;
    default:
      name = "PRRM";
      // The group runs along one row, so the case chooses the row and the first column is fixed at
      // 1; the 4 after the decimals is IWMINUSID.
      talvix::PRRM(2, 3, {reals.data(), 2, 3}, c.first, 1, c.nfields, c.totwidth, c.width, 4,
                   c.lspace, out, c.outstart, err);
  }
  EXPECT_EQ(line, c.line);
  EXPECT_EQ(err.trimmed(), c.error);
  // The trace names the routine that was called, also when the message before it comes from the
  // index check TSTLEI.
  const std::string trace = *c.error == '\0' ? "" : ownTrace(name, c.error);
  EXPECT_EQ(term.output(), std::string(c.shown) + trace);
}

// For labels and integers the spacing counts towards the width: 1 + 5 columns do not fit a field
// of 5. A WRITELEN of 20 still passes in a field of 15, because a label has no more than 15
// characters. For reals the value alone is compared with the field, so with a width of 6 and a
// spacing of 3 the first value covers columns 4 to 9 and the second columns 10 to 15. They do not
// collide, since the second field skips columns 7 to 9.
INSTANTIATE_TEST_SUITE_P(
    Groups, FieldGroup,
    ::testing::Values(
        GroupCase{"labels cut to WRITELEN", 'C', 1, 2, 10, 8, 1, 3,
                  "...Prices_a..gdp     .........", "", ""},
        GroupCase{"whole labels ending at the last column", 'C', 2, 2, 15, 20, 0, 1,
                  "gdp            labour_force   ", "", ""},
        GroupCase{"integers in overflow form and fitting", 'I', 1, 2, 6, 5, 1, 1,
                  ".+****.12345..................", "", ""},
        GroupCase{"negative integer in the last columns", 'I', 3, 1, 5, 4, 1, 26,
                  "..........................  -7", "", ""},
        GroupCase{"reals of one row with an exact zero", 'R', 1, 3, 9, 2, 2, 1,
                  ".. 1.50 ... 0.00*... 3.00 ....", "", ""},
        GroupCase{"value field may run past its field", 'R', 1, 2, 6, 2, 3, 1,
                  "... 1.50  0.00*...............", "", ""},
        GroupCase{"label longer than its field", 'C', 1, 1, 10, 12, 1, 1,
                  "..............................",
                  " ??error in PRCH  \n LSPACE =            1\n WRITELEN =           12\n TOTWIDTH "
                  "=           10\n",
                  "E--TYPE: 1"},
        GroupCase{"integer wider than its field", 'I', 1, 1, 5, 5, 1, 1,
                  "..............................",
                  " ??error in PRIG  \n LSPACE =            1\n IW =            5\n TOTWIDTH =     "
                  "       5\n",
                  "E--TYPE: 1"},
        GroupCase{"group past the end of the line", 'I', 1, 3, 10, 5, 1, 2,
                  "..............................",
                  " ??error in PRIG  \n OUTSTART =            2\n TODO =            3\n TOTWIDTH = "
                  "          10\n LEN(OUTCHAR)) =           30\n",
                  "E--TYPE: 1"},
        GroupCase{
            "negative number of fields", 'C', 1, -1, 10, 8, 1, 1, "..............................",
            " ??error in PRCH  \n TODO =           -1\n LSPACE =            1\n", "E--TYPE: 1"},
        GroupCase{
            "negative spacing of reals", 'R', 1, 1, 10, 2, -1, 1, "..............................",
            " ??error in PRRM  \n COLTODO =            1\n LSPACE =           -1\n", "E--TYPE: 1"},
        GroupCase{"value field wider than its field", 'R', 1, 1, 4, 2, 0, 1,
                  "..............................",
                  " ??error in PRRM  \n ID =            2\n IWMINUSID =            4\n TOTWIDTH =  "
                  "          4\n",
                  "E--TYPE: 1"},
        GroupCase{"negative decimals", 'R', 1, 1, 10, -1, 0, 1, "..............................",
                  " ??error in PRRM  \n ID =           -1\n IWMINUSID =            4\n",
                  "E--TYPE: 1"},
        GroupCase{"first label beyond the array", 'C', 4, 1, 10, 8, 1, 1,
                  "..............................",
                  "\n (ERROR RETURN FROM ROUTINE: TSTLEI)\n\n One integer with value            "
                  "4\n should not have been greater than            3\n  \n",
                  "E--TYPE: 1  POSITION: 110"},
        GroupCase{"row beyond the array", 'R', 3, 1, 10, 2, 1, 1, "..............................",
                  "\n (ERROR RETURN FROM ROUTINE: TSTLEI)\n\n One integer with value            "
                  "3\n should not have been greater than            2\n  \n",
                  "E--TYPE: 1  POSITION: 110"},
        GroupCase{"columns beyond the array", 'R', 1, 4, 6, 2, 0, 1,
                  "..............................",
                  "\n (ERROR RETURN FROM ROUTINE: TSTLEI)\n\n One integer with value            "
                  "4\n should not have been greater than            3\n  \n",
                  "E--TYPE: 1  POSITION: 120"}),
    filetest::CaseName());

TEST(FieldGroupErrors, AnErrorOfTheNumberIsPassedOn) {
  FakeTerminal term;
  std::string line(30, '.');
  Text<70> err;
  const std::vector<float> reals{1.0f};
  // ID 3 and IWMINUSID 2 leave RTOCH five columns for three decimals
  talvix::PRRM(1, 1, {reals.data(), 1, 1}, 1, 1, 1, 10, 3, 2, 0, plat::TextRef(line.data(), 30), 1,
               err);
  // The five columns fit the field of 10, so the checks in PRRM pass and RTOCH is the one to
  // refuse, as three decimals need six. PRRM keeps the error text unchanged and adds its own trace
  // after that of RTOCH, which shows the path of the error from the inside out.
  EXPECT_EQ(err.trimmed(), "E--TYPE: 1");
  EXPECT_EQ(term.output(),
            lines({" ??error in RTOCH ", " NDEC =            3", " LEN(CHAR) =            5"}) +
                ownTrace("RTOCH", "E--TYPE: 1") + passTrace("PRRM"));
}

}  // namespace
