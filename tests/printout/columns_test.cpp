// Solution columns read forward (POSVC over variable records and unwanted
// columns, SKARB over whole arrays and their record heads), and the
// descriptors of the result tables (FILLC, FILLSH).
#include <string>
#include <vector>

#include "file_fixture.hpp"
#include "files/layouts.hpp"
#include "printout/printout.hpp"
#include "report_fixture.hpp"

namespace {

using filetest::ownTrace;
using plat::int32;
using plat::Text;
using talvix::ComponentSet;
using testsupport::lines;

using reporttest::makeSet;

// ---- POSVC and SKARB on the columns of an INDS block

class Columns : public filetest::FileTest {
 protected:
  // Writes one column as POSVC expects to meet it: a key record with variable and component, then
  // the array of values. The budget limits how much goes into one array record, so a small one
  // spreads the same values over several records and the search has to pass them all.
  void column(int32 var, int32 comp, const std::vector<float>& values, int32 budget = 8000) {
    files::writeKeyRecord(UNIT, var, comp);
    files::WR1R1B(UNIT, static_cast<int32>(values.size()), values, 1,
                  static_cast<int32>(values.size()), budget, "    ", err);
  }
  // Variable 1 with columns 1 and 2, variable 2 with column 3 (over three
  // records), then the next block.
  void writeBlock() {
    openNew("c.SL4");
    files::writeHeaderRecord(UNIT, "INDS");
    files::writeCountRecord(UNIT, 3);
    files::writeKeyRecord(UNIT, 1, 0);
    column(1, 1, {1.0f, 2.0f, 3.0f});
    column(1, 2, {4.0f, 5.0f, 6.0f}, 5);  // one value a record
    files::writeKeyRecord(UNIT, 2, 0);
    column(2, 3, {7.0f, 8.0f, 9.0f});
    files::writeHeaderRecord(UNIT, "CUMS");
    ASSERT_FALSE(failed());
    // The block was written through the same unit, so it has to be rewound before it can be
    // searched. POSFIL then finds the INDS header, and the count record behind it must be read
    // too, which leaves the unit at the first key record, where POSVC starts.
    ASSERT_EQ(files::rewindFile(UNIT), 0);
    files::POSFIL(UNIT, "INDS", tag, err);
    int32 count = 0;
    ASSERT_EQ(files::readCountRecord(UNIT, tag, count), 0);
    shown();
  }
  // Reads the column at which POSVC has left the unit. The reading also moves the unit past that
  // column, so the next search begins behind it.
  std::vector<float> values() {
    std::vector<float> v(3, 0.0f);
    int32 n = 0;
    files::R1R1BD(UNIT, 3, "MMX", v, 1, n, "    ", tag, err);
    return v;
  }
  Text<4> tag;
};

// The first search passes the key record of variable 1 and the whole of column 1. The second
// starts after column 2 and passes the key record of variable 2 before it meets component 3.
TEST_F(Columns, FoundForwardPastVariableRecordsAndOtherColumns) {
  writeBlock();
  talvix::POSVC(UNIT, 1, 2, "    ", tag, err);
  EXPECT_EQ(values(), (std::vector<float>{4.0f, 5.0f, 6.0f}));
  talvix::POSVC(UNIT, 2, 3, "    ", tag, err);
  EXPECT_EQ(values(), (std::vector<float>{7.0f, 8.0f, 9.0f}));
  EXPECT_FALSE(failed());
  EXPECT_EQ(shown(), "");
}

TEST_F(Columns, AColumnAskedForOutOfOrderIsNotFound) {
  writeBlock();
  talvix::POSVC(UNIT, 1, 2, "    ", tag, err);
  values();
  // The search goes forward from where the unit stands. Once column 2 is read, only variable 2 and
  // the header of the next block lie ahead, so component 1 cannot be met any more.
  talvix::POSVC(UNIT, 1, 1, "    ", tag, err);
  EXPECT_EQ(error(), "E--TYPE: 6");
  EXPECT_EQ(shown(), lines({" ?? while searching unit number:           21",
                            " unable to find variable number            1",
                            " component number            1"}) +
                         ownTrace("POSVC", "E--TYPE: 6"));
}

TEST_F(Columns, TheSearchEndsAtTheEndOfTheFile) {
  openNew("c.SL4");
  files::writeKeyRecord(UNIT, 1, 0);
  column(1, 1, {1.0f});
  ASSERT_EQ(files::rewindFile(UNIT), 0);
  // No key record holds variable 0 and component 0, so both key records and the array are passed
  // and the end of the file gives the same error as a column that is not found.
  talvix::POSVC(UNIT, 0, 0, "    ", tag, err);
  EXPECT_EQ(error(), "E--TYPE: 6");
}

TEST_F(Columns, AKeyRecordWithAnotherTagIsRefused) {
  openNew("c.SL4");
  // The record is put together by hand because its tag must differ from the blank one that POSVC
  // is given. Variable and component do match, so the refusal comes from the tag alone.
  files::RecordWriter(UNIT).text("KEY ").integer(1).integer(1).end();
  ASSERT_EQ(files::rewindFile(UNIT), 0);
  talvix::POSVC(UNIT, 1, 1, "    ", tag, err);
  EXPECT_EQ(error(), "E--TYPE: 2  POSITION: 120");
}

// One record of an array's head: tag and records left; SKARB reads no more.
std::string head(std::string_view t, int32 left) {
  // The numbers 99 and 0 fill the places behind the count with values that fit no array here; the
  // accepted cases show that SKARB does not check them.
  eq4::Record r;
  r.text(t).integer(left).integer(99).integer(0);
  return eq4::escapedRecord(r.data);
}

// The records form one array in file order. An empty error means that the array is skipped and the
// unit is left at the record that follows it.
struct SkipCase {
  const char* what;
  std::vector<std::string> records;
  const char* error;
};

class Skip : public filetest::FileTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(Skip, ChecksEachRecordHead) {
  std::string file = filetest::hex("FC");
  for (const std::string& r : GetParam().records) file += r;
  file += eq4::escapedRecord("NEXT");
  openBytes(file);
  Text<4> tag;
  talvix::SKARB(UNIT, 1, "    ", tag, err);
  EXPECT_EQ(error(), GetParam().error);
  // Success also requires the right stopping place: the next record read must be the one tagged
  // NEXT, neither a remaining piece of the array nor something beyond it.
  if (!failed()) {
    files::RecordReader rec(UNIT);
    rec.text(tag);
    EXPECT_EQ(rec.finish(), 0);
    EXPECT_EQ(tag.view(), "NEXT");
  }
}

// The count in each head must fall by one down to 1. The position in the error tells which record
// failed: 115 and 120 belong to the first, 125 and 130 to a middle one, 135 and 140 to the last.
// Heads with 3 and then 1 fail at 130, since 2 was due. In the last case two more records are due
// after the head with 3, but the short NEXT record comes instead and cannot be read as a head.
INSTANTIATE_TEST_SUITE_P(
    Heads, Skip,
    ::testing::Values(
        SkipCase{"one record", {head("    ", 1)}, ""},
        SkipCase{
            "three records counting down", {head("    ", 3), head("    ", 2), head("    ", 1)}, ""},
        SkipCase{"first tag", {head("XXXX", 1)}, "E--TYPE: 2  POSITION: 115"},
        SkipCase{"no records left", {head("    ", 0)}, "E--TYPE: 2  POSITION: 120"},
        SkipCase{"middle tag",
                 {head("    ", 3), head("XXXX", 2), head("    ", 1)},
                 "E--TYPE: 2  POSITION: 125"},
        SkipCase{"middle count",
                 {head("    ", 3), head("    ", 1), head("    ", 1)},
                 "E--TYPE: 2  POSITION: 130"},
        SkipCase{"last tag", {head("    ", 2), head("XXXX", 1)}, "E--TYPE: 2  POSITION: 135"},
        SkipCase{"last count",
                 {head("    ", 3), head("    ", 2), head("    ", 0)},
                 "E--TYPE: 2  POSITION: 140"},
        SkipCase{
            "next block inside the array", {head("    ", 4), head("    ", 3)}, "E--READ ERROR"}),
    filetest::CaseName());

TEST_F(Columns, SkippingChecksItsArguments) {
  openBytes(filetest::hex("FC"));
  talvix::SKARB(UNIT, 0, "    ", tag, err);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION: 110");
  // Cleared before each further call, so that the error compared next comes from that call.
  err = "";
  Text<3> shortTag;
  talvix::SKARB(UNIT, 1, "    ", shortTag, err);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION: 105");
  err = "";
  talvix::SKARB(UNIT, 1, "    ", tag, err);
  EXPECT_EQ(error(), "E--END OF FILE DURING READ");
}

// ---- descriptors

// Variables a (4), b (3), c (2).
const std::vector<int32> lengths{4, 3, 2};

TEST(Descriptors, OnePerComponentInTheSetsOrder) {
  std::vector<Text<15>> names{Text<15>("population_total"), Text<15>("b"), Text<15>("c")};
  // The first list gives the number of components taken from each variable, the second the
  // component numbers of those taken in part. Variable a is taken whole (4 of 4) and needs no
  // numbers, b gives 2 of 3, namely 1 and 3, and c none, which makes 6 descriptors.
  const ComponentSet set = makeSet({4, 2, 0}, {1, 3});
  std::vector<Text<8>> labels(6, Text<8>("?"));
  std::vector<int32> vars(6, -1), comps(6, -1);
  int32 n = -1;
  Text<70> err;
  talvix::FILLC(3, lengths, plat::textArray(names), set, talvix::MMAXLIST, 6, n,
                plat::textArray(labels), vars, comps, err);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(vars, (std::vector<int32>{1, 1, 1, 1, 2, 2}));
  EXPECT_EQ(comps, (std::vector<int32>{1, 2, 3, 4, 1, 3}));
  EXPECT_EQ(labels[0].view(), "populati");
  EXPECT_EQ(labels[5].view(), "b       ");
}

// The shocks hold one value for each shocked component, in the order of the shocked set; found
// lists those expected for the printed components. When an error is expected, the terminal text is
// compared and the found values are not.
struct ShockCase {
  const char* what;
  ComponentSet printed;
  ComponentSet shocked;
  std::vector<float> shocks;
  std::vector<float> found;
  const char* shown;
  const char* error;
};

class ColumnShocks : public ::testing::TestWithParam<ShockCase> {};

TEST_P(ColumnShocks, FoundAtTheirPlaces) {
  const ShockCase& c = GetParam();
  testsupport::FakeTerminal term;
  std::vector<float> found(5, 0.0f);
  int32 n = -1;
  Text<70> err;
  talvix::FILLSH(3, lengths, c.printed, talvix::MMAXLIST, c.shocked, talvix::MMAXSHOCK,
                 static_cast<int32>(c.shocks.size()), c.shocks, 5, n, found, err);
  EXPECT_EQ(err.trimmed(), c.error);
  if (*c.error == '\0') {
    // The array has room for five values, so it is cut to the number reported before the
    // comparison.
    found.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(term.output(), "");
  } else {
    EXPECT_EQ(term.output(), std::string(c.shown) + ownTrace("FILLSH", c.error));
  }
}

// In "places after other variables" the shocked set takes component 2 of a (value 5), all of b (6,
// 7, 8) and all of c (9, 10). Printed are component 3 of b and all of c, hence 8, 9, 10. A
// variable with no shocks at all is passed over without an error, but one shocked in part must
// contain each printed component.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnShocks,
    ::testing::Values(
        ShockCase{"every component printed and shocked",
                  makeSet({4, 0, 0}, {}),
                  makeSet({4, 0, 0}, {}),
                  {1, 2, 3, 4},
                  {1, 2, 3, 4},
                  "",
                  ""},
        ShockCase{"printed in part of a wholly shocked variable",
                  makeSet({2, 0, 0}, {2, 4}),
                  makeSet({4, 0, 0}, {}),
                  {1, 2, 3, 4},
                  {2, 4},
                  "",
                  ""},
        ShockCase{"shocked in part",
                  makeSet({2, 0, 0}, {3, 4}),
                  makeSet({3, 0, 0}, {1, 3, 4}),
                  {10, 30, 40},
                  {30, 40},
                  "",
                  ""},
        ShockCase{"places after other variables",
                  makeSet({0, 1, 2}, {3}),
                  makeSet({1, 3, 2}, {2}),
                  {5, 6, 7, 8, 9, 10},
                  {8, 9, 10},
                  "",
                  ""},
        ShockCase{"printed but not shocked is passed over",
                  makeSet({0, 1, 0}, {1}),
                  makeSet({1, 0, 0}, {1}),
                  {5},
                  {},
                  "",
                  ""},
        ShockCase{"printed component not among the shocked",
                  makeSet({1, 0, 0}, {2}),
                  makeSet({2, 0, 0}, {1, 3}),
                  {1, 3},
                  {},
                  " ?ERROR in FILLSH\n I,N5=            1           2\n not found in SHOCKLIST\n",
                  "E--TYPE: 5"},
        ShockCase{"more printed than shocked",
                  makeSet({2, 0, 0}, {1, 2}),
                  makeSet({1, 0, 0}, {1}),
                  {1},
                  {},
                  " ?ERROR in FILLSH\n K,N1,N3=            1           2           1\n",
                  "E--TYPE: 1"}),
    filetest::CaseName());

}  // namespace
