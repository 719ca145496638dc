// Headed arrays: bytes and record splitting of the writers, round trips of
// every reader, and each check of the readers on malformed records.
#include <climits>

#include "file_fixture.hpp"

namespace {

using filetest::hex;
using filetest::ownTrace;
using filetest::passTrace;
using plat::int32;
using testsupport::lines;

// Pins down headed arrays from both sides: the WR1 routines write arrays whose bytes are examined,
// and the readers get either those arrays or records built by hand, some of them malformed. A
// record holds the number of records left counting itself, the total of the whole array and its
// own count, then the elements; tagged forms put a four-character tag in front. Tests that look at
// the bytes close the unit first, while tests that read back stay on the same unit and must rewind
// it. Errors gather in the fixture's err, so a test with several failing calls clears it between
// them.
class Headed : public filetest::FileTest {};

// Reads a little-endian integer at a byte offset by shifting in the highest byte first. The cast
// to unsigned char matters: a byte such as FE would otherwise be sign-extended and overwrite the
// higher bits. There is no range check, so the four bytes from pos must lie within the record.
int32 intAt(const std::string& rec, std::size_t pos) {
  std::uint32_t u = 0;
  for (int k = 3; k >= 0; --k) u = (u << 8) | static_cast<unsigned char>(rec[pos + k]);
  return static_cast<int32>(u);
}

// ---- writers

TEST_F(Headed, TaggedIntegerRecordBytes) {
  // The count is 1, so only 254 is written and the 7 must not appear. 254 is the byte FE, which
  // also ends a record, so in the data it is stored as FC FE; the final bare FE is the real end.
  openNew("h.dat");
  const std::vector<int32> a{254, 7};
  files::WR1I1B(UNIT, 2, a, 1, 1, 8000, "    ", err);
  close();
  EXPECT_EQ(bytes("h.dat"),
            hex("FC  20 20 20 20  01 00 00 00  01 00 00 00  01 00 00 00  FC FE 00 00 00  FE"));
}

TEST_F(Headed, EmptyArrayIsOneRecord) {
  openNew("h.dat");
  const std::vector<int32> a{1, 2, 3};
  // A count of 0 still produces a record, with 1 record left, total 0 and count 0, so that a
  // reader finds an array there. The start position must be within the capacity even though
  // nothing is taken from it.
  files::WR1I1(UNIT, 3, a, 2, 0, 8000, err);
  files::WR1R1B(UNIT, 3, std::vector<float>{1, 2, 3}, 3, 0, 8000, "    ", err);
  close();
  EXPECT_FALSE(failed());
  EXPECT_EQ(bytes("h.dat"), hex("FC  01 00 00 00 00 00 00 00 00 00 00 00 FE"
                                "  20 20 20 20 01 00 00 00 00 00 00 00 00 00 00 00 FE"));
}

TEST_F(Headed, TaggedArraysMatchTheIndependentWriter) {
  std::vector<int32> ints(23);
  // The budgets below force splits: 10 leaves room for 6 integers a record, so 23 make 4 records
  // (6, 6, 6, 5); 6 leaves room for 2 reals and 34 for 2 names of 15, so 3 of either make 2
  // records. The FE inside a name checks the escaping in text as well.
  for (int32 i = 0; i < 23; ++i) ints[i] = i * 1000 - 254;
  std::vector<float> reals{0.5f, -1.0f, 3.0e10f};
  std::vector<plat::Text<15>> names{{"x"}, {"prices\xFE"}, {"y"}};
  openNew("h.dat");
  files::WR1I1B(UNIT, 23, ints, 1, 23, 10, "    ", err);
  files::WR1R1B(UNIT, 3, reals, 1, 3, 6, "    ", err);
  files::WR1C1B(UNIT, 3, plat::textArray(names), 1, 3, 34, "    ", err);
  close();
  std::vector<std::string> recs = eq4::headedInts(ints, 10);
  for (auto& r : eq4::headedReals(reals, 6)) recs.push_back(r);
  for (auto& r : eq4::headedTexts({"x", "prices\xFE", "y"}, 15, 34)) recs.push_back(r);
  ASSERT_EQ(recs.size(), 4u + 2u + 2u);
  EXPECT_EQ(eq4::escapedRecords(bytes("h.dat")), recs);
  EXPECT_FALSE(failed());
}

// The budget counts elements' units, words for numbers and characters for texts, and includes a
// fixed allowance: 4 for tagged arrays and 3 for plain ones. A record holds (budget - allowance) /
// element length, rounded down. Names of 15 with 30000 give 29996 / 15 = 1999, and lines of 79
// give 379.
struct SplitCase {
  const char* what;
  char kind;  // 'i' plain integers, 'I' tagged integers, 'T' tagged texts of length len
  int32 len;
  int32 budget;
  int32 count;
  std::vector<int32> perRecord;
};

class Split : public filetest::FileTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(Split, RecordsByBudget) {
  const SplitCase& c = GetParam();
  openNew("h.dat");
  // At least one element, even for the empty case, because a start position of 1 is refused when
  // it exceeds the capacity.
  const int32 cap = std::max(c.count, 1);
  std::vector<int32> ints(static_cast<std::size_t>(cap), 5);
  // The texts lie end to end in one character buffer, which the TextArray below is laid over with
  // its own count and length. For the integer kinds len is 0 and the buffer stays empty.
  std::vector<char> texts(static_cast<std::size_t>(cap * c.len), 'n');
  if (c.kind == 'i') files::WR1I1(UNIT, cap, ints, 1, c.count, c.budget, err);
  if (c.kind == 'I') files::WR1I1B(UNIT, cap, ints, 1, c.count, c.budget, "    ", err);
  if (c.kind == 'T')
    files::WR1C1B(UNIT, cap, plat::TextArray(texts.data(), cap, c.len), 1, c.count, c.budget,
                  "    ", err);
  close();
  ASSERT_FALSE(failed());
  const std::vector<std::string> recs = eq4::escapedRecords(bytes("h.dat"));
  ASSERT_EQ(recs.size(), c.perRecord.size());
  // The tag shifts the three header integers by 4 bytes; the plain form starts with them directly.
  const std::size_t head = c.kind == 'i' ? 0 : 4;
  const std::size_t size = c.kind == 'T' ? static_cast<std::size_t>(c.len) : 4;
  for (std::size_t r = 0; r < recs.size(); ++r) {
    // The number left includes the record itself, so three records carry 3, 2, 1 and the last one
    // always carries 1.
    EXPECT_EQ(intAt(recs[r], head), static_cast<int32>(recs.size() - r));  // records left
    EXPECT_EQ(intAt(recs[r], head + 4), c.count);
    EXPECT_EQ(intAt(recs[r], head + 8), c.perRecord[r]);
    // Nothing may follow the elements. In the three-record case the sizes are 4 + 12 + 4 * 3 = 28
    // bytes twice, then 20.
    EXPECT_EQ(recs[r].size(), head + 12 + size * static_cast<std::size_t>(c.perRecord[r]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Budgets, Split,
    ::testing::Values(SplitCase{"tagged 7996", 'I', 0, 8000, 7996, {7996}},
                      SplitCase{"tagged 7997", 'I', 0, 8000, 7997, {7996, 1}},
                      SplitCase{"plain 7997", 'i', 0, 8000, 7997, {7997}},
                      SplitCase{"plain 7998", 'i', 0, 8000, 7998, {7997, 1}},
                      SplitCase{"names 1999", 'T', 15, 30000, 1999, {1999}},
                      SplitCase{"names 2000", 'T', 15, 30000, 2000, {1999, 1}},
                      SplitCase{"lines 380", 'T', 79, 30000, 380, {379, 1}},
                      SplitCase{"three records", 'I', 0, 7, 7, {3, 3, 1}},
                      SplitCase{"empty", 'I', 0, 8000, 0, {0}}),
    filetest::CaseName());

struct WriteCheck {
  const char* member;  // "WR1I1B", "WR1R1" or "WR1C1B"
  int32 capacity;
  int32 start;
  int32 count;
  int32 budget;
  const char* error;
};

class WriterChecks : public filetest::FileTest, public ::testing::WithParamInterface<WriteCheck> {};

// The arguments are checked before any output, so a refused call leaves no partial record behind
// that a later reader would trip over.
TEST_P(WriterChecks, NothingWrittenOnFailure) {
  const WriteCheck& c = GetParam();
  openNew("h.dat");
  std::vector<int32> ints(10, 1);
  std::vector<float> reals(10, 1.0f);
  std::vector<plat::Text<15>> names(10);
  const std::string m = c.member;
  if (m == "WR1I1B") files::WR1I1B(UNIT, c.capacity, ints, c.start, c.count, c.budget, "    ", err);
  if (m == "WR1R1") files::WR1R1(UNIT, c.capacity, reals, c.start, c.count, c.budget, err);
  if (m == "WR1C1B")
    files::WR1C1B(UNIT, c.capacity, plat::textArray(names), c.start, c.count, c.budget, "    ",
                  err);
  EXPECT_EQ(error(), c.error);
  EXPECT_TRUE(shown().ends_with(ownTrace(m, c.error)));
  close();
  // Opening a new unformatted file has already put down its first byte, FC; that is all a refused
  // write may leave.
  EXPECT_EQ(bytes("h.dat"), hex("FC"));
}

// Each position names one check: 110 a start below 1, 120 a start above the capacity (even for a
// count of 0), 130 a negative count, 140 a run past the capacity, 150 a budget without room for
// one element. Start 2 with count 10 would end at 11 in an array of 10. With INT_MAX the sum of
// start and count leaves the int32 range, so the check must not depend on that sum. A text budget
// of 18 leaves 14 characters, one short of a name.
INSTANTIATE_TEST_SUITE_P(
    Arguments, WriterChecks,
    ::testing::Values(WriteCheck{"WR1I1B", 10, 0, 1, 8000, "E--TYPE: 1  POSITION: 110"},
                      WriteCheck{"WR1I1B", 10, 11, 0, 8000, "E--TYPE: 1  POSITION: 120"},
                      WriteCheck{"WR1I1B", 10, 1, -1, 8000, "E--TYPE: 1  POSITION: 130"},
                      WriteCheck{"WR1I1B", 10, 2, 10, 8000, "E--TYPE: 1  POSITION: 140"},
                      WriteCheck{"WR1I1B", 10, 2, INT_MAX, 8000, "E--TYPE: 1  POSITION: 140"},
                      WriteCheck{"WR1I1B", 10, 1, 1, 4, "E--TYPE: 1  POSITION: 150"},
                      WriteCheck{"WR1R1", 10, 1, 1, 3, "E--TYPE: 1  POSITION: 150"},
                      WriteCheck{"WR1C1B", 10, 1, 1, 18, "E--TYPE: 1  POSITION: 150"}));

// ---- readers: round trips

TEST_F(Headed, RoundTripsOverSeveralRecordsFromStartPositions) {
  openNew("h.dat");
  // The values include 254 and 252, whose low bytes FE and FC need escaping, and both ends of the
  // int32 range.
  const std::vector<int32> ints{0, -1, 254, 252, 7, INT_MIN, INT_MAX};
  const std::vector<float> reals{0.25f, -3.5f, 1.0e-30f, 7.0f};
  std::vector<plat::Text<15>> names{{"x"}, {"\xFC\xFE name"}, {"last name here!"}};
  files::WR1I1(UNIT, 7, ints, 2, 5, 5, err);     // 2 per record
  files::WR1R1(UNIT, 4, reals, 1, 4, 4, err);    // 1 per record
  files::WR1I1B(UNIT, 7, ints, 1, 7, 7, "    ", err);
  files::WR1R1B(UNIT, 4, reals, 2, 3, 6, "    ", err);
  files::WR1C1B(UNIT, 3, plat::textArray(names), 1, 3, 34, "    ", err);  // 2 per record
  ASSERT_FALSE(failed());
  ASSERT_EQ(files::rewindFile(UNIT), 0);

  plat::Text<4> tag;
  int32 n = 0;
  // The array is larger than needed and filled with 99, so that a store outside positions 3 to 7
  // shows up.
  std::vector<int32> gotInts(9, 99);
  files::RD1I1(UNIT, 9, gotInts, 3, n, err);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(gotInts, (std::vector<int32>{99, 99, -1, 254, 252, 7, INT_MIN, 99, 99}));
  std::vector<float> gotReals(4, 9.0f);
  files::RD1R1(UNIT, 4, gotReals, 1, n, err);
  EXPECT_EQ(gotReals, reals);
  std::vector<int32> tagged(7);
  files::RD1I1B(UNIT, 7, tagged, 1, n, "    ", tag, err);
  EXPECT_EQ(tagged, ints);
  files::R1R1BD(UNIT, 4, "MMREALS", gotReals, 2, n, "    ", tag, err);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(gotReals, (std::vector<float>{0.25f, -3.5f, 1.0e-30f, 7.0f}));
  std::vector<plat::Text<15>> gotNames(4, plat::Text<15>("?"));
  files::R1C1BD(UNIT, 4, "MMNAMES", plat::textArray(gotNames), 1, n, "    ", tag, err);
  EXPECT_EQ(n, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gotNames[i].view(), names[i].view());
  EXPECT_EQ(gotNames[3].view(), plat::Text<15>("?").view());
  EXPECT_FALSE(failed());
  // Each reader must take exactly its own records, as the next one starts where it stopped; after
  // the fifth array nothing may remain.
  EXPECT_EQ(files::RecordReader(UNIT).finish(), files::END_OF_FILE);
}

TEST_F(Headed, EmptyArrayStoresNothing) {
  openNew("h.dat");
  files::WR1I1B(UNIT, 1, std::vector<int32>{5}, 1, 0, 8000, "    ", err);
  ASSERT_EQ(files::rewindFile(UNIT), 0);
  std::vector<int32> got{42};
  // Starts at -1 so that the 0 expected below must have been set by the reader; the 42 in the
  // array likewise shows that no element was stored.
  int32 n = -1;
  plat::Text<4> tag;
  files::R1I1BD(UNIT, 1, "MMX", got, 1, n, "    ", tag, err);
  EXPECT_FALSE(failed());
  EXPECT_EQ(n, 0);
  EXPECT_EQ(got[0], 42);
}

TEST_F(Headed, RealsReadAsIntegersKeepTheirBits) {
  openNew("h.dat");
  // A record does not say which type its elements have, so the integer reader accepts reals.
  // Negative zero and a subnormal number are included because arithmetic or a float comparison
  // could hide a change in them, which comparing the bits does not.
  const std::vector<float> reals{1.0f, -0.0f, 1.5e-40f};
  files::WR1R1B(UNIT, 3, reals, 1, 3, 8000, "    ", err);
  ASSERT_EQ(files::rewindFile(UNIT), 0);
  std::vector<int32> bits(3);
  int32 n = 0;
  plat::Text<4> tag;
  files::R1I1BD(UNIT, 3, "MMX", bits, 1, n, "    ", tag, err);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bits[i], std::bit_cast<int32>(reals[i]));
}

TEST_F(Headed, TextReaderWithAPlainCapacityCheck) {
  using Line = plat::Text<79>;
  // One array is written twice with different splits: a budget of 170 gives (170 - 4) / 79 = 2
  // lines a record, hence two records, and 30000 puts all three lines in one.
  std::vector<Line> lines{Line("first line \xFC\xFE"), Line(""), Line("third line")};
  openNew("h.dat");
  files::WR1C1B(UNIT, 3, plat::textArray(lines), 1, 3, 170, "    ", err);  // 2 a record
  files::WR1C1B(UNIT, 3, plat::textArray(lines), 1, 3, 30000, "    ", err);
  ASSERT_FALSE(failed());
  ASSERT_EQ(files::rewindFile(UNIT), 0);

  // read back from position 2, over two records
  plat::Text<4> tag;
  int32 n = 0;
  std::vector<Line> got(4, Line("?"));
  files::RD1C1B(UNIT, 4, plat::textArray(got), 2, n, "    ", tag, err);
  EXPECT_FALSE(failed());
  EXPECT_EQ(n, 3);
  EXPECT_EQ(got[0].view(), Line("?").view());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(got[i + 1].view(), lines[i].view());

  // more lines than the capacity: refused after the first record, with the
  // lines up to the capacity stored and the record passed over whole
  std::vector<Line> two(2, Line("?"));
  // Discards the output so far, so that the trace checked below belongs to the refused read.
  shown();
  files::RD1C1B(UNIT, 2, plat::textArray(two), 1, n, "    ", tag, err);
  EXPECT_EQ(error(), "E--TYPE: 3  POSITION: 240");
  // The count returned is the array's total from the header, not the number of lines stored.
  EXPECT_EQ(n, 3);
  EXPECT_EQ(two[1].view(), lines[1].view());
  EXPECT_TRUE(shown().ends_with(ownTrace("RD1C1B", "E--TYPE: 3  POSITION: 240")));
  EXPECT_EQ(files::RecordReader(UNIT).finish(), files::END_OF_FILE);
}

// ---- readers: malformed arrays

// One tagged record: tag, records left, total, count here, elements.
std::string rec(std::string_view tag, int32 left, int32 total, int32 n, std::vector<int32> elems) {
  // The count is written as given and never compared with the elements, so a header can contradict
  // its contents, which the malformed cases need.
  eq4::Record r;
  r.text(tag).integer(left).integer(total).integer(n);
  for (int32 e : elems) r.integer(e);
  return r.data;
}
std::string rec(int32 left, int32 total, int32 n, std::vector<int32> elems) {
  return rec("    ", left, total, n, std::move(elems));
}

// One malformed file and what the reader must leave behind, both as an error and in the array,
// since elements stored before the error stay there.
struct BadCase {
  const char* what;
  std::vector<std::string> records;
  char reader;  // 'N' R1I1BD, 'B' RD1I1B, 'P' RD1I1
  const char* error;
  std::vector<int32> stored;  // the array of 5 afterwards (from 0s)
};

class BadArrays : public filetest::FileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadArrays, ErrorAndNothingBeyondTheCapacity) {
  const BadCase& c = GetParam();
  std::string file = hex("FC");
  // With no records the file is only its opening byte, and the first read meets the end of the
  // file.
  for (const std::string& r : c.records) file += eq4::escapedRecord(r);
  openBytes(file);
  std::vector<int32> a(5, 0);
  int32 n = -1;
  plat::Text<4> tag;
  // R1I1BD is given the name of the capacity parameter and reports an array too large as TYPE 3
  // without a position; RD1I1B has no name to report and gives position 240.
  if (c.reader == 'N') files::R1I1BD(UNIT, 5, "MMCAP", a, 1, n, "    ", tag, err);
  if (c.reader == 'B') files::RD1I1B(UNIT, 5, a, 1, n, "    ", tag, err);
  if (c.reader == 'P') files::RD1I1(UNIT, 5, a, 1, n, err);
  EXPECT_EQ(error(), c.error);
  EXPECT_EQ(a, c.stored);
}

const std::vector<int32> none(5, 0);

// Apart from a negative count, the header is judged after the record's elements are stored, which
// is why most cases expect some. Storing stops at the capacity but counting goes on: counts of 3
// and 4 against a total of 5 fill the array and then fail with 260, since 7 is not 5. The plain
// reader takes a tagged record one word off: the blank tag becomes 538976288 records left, the
// tagged count 1 becomes the element, and it runs into the end of the file looking for more.
INSTANTIATE_TEST_SUITE_P(
    Checks, BadArrays,
    ::testing::Values(
        BadCase{"negative count", {rec(1, 2, -1, {})}, 'N', "E--TYPE: 1  POSITION: 210", none},
        BadCase{"count above total", {rec(1, 1, 2, {1, 2})}, 'N', "E--TYPE: 1  POSITION: 220",
                {1, 2, 0, 0, 0}},
        BadCase{"other tag", {rec("XXXX", 1, 1, 1, {1})}, 'B', "E--TYPE: 2  POSITION: 225",
                {1, 0, 0, 0, 0}},
        BadCase{"records left not counting down", {rec(3, 2, 1, {1}), rec(1, 2, 1, {2})}, 'N',
                "E--TYPE: 2  POSITION: 230", {1, 2, 0, 0, 0}},
        BadCase{"total changes", {rec(2, 2, 1, {1}), rec(1, 3, 1, {2})}, 'N',
                "E--TYPE: 4  POSITION: 250", {1, 2, 0, 0, 0}},
        BadCase{"counts short of the total", {rec(1, 3, 2, {1, 2})}, 'N',
                "E--TYPE: 4  POSITION: 260", {1, 2, 0, 0, 0}},
        BadCase{"file ends inside the array", {rec(2, 2, 1, {1})}, 'N',
                "E--END OF FILE DURING READ", {1, 0, 0, 0, 0}},
        BadCase{"no record", {}, 'P', "E--END OF FILE DURING READ", none},
        BadCase{"record shorter than its count", {rec(1, 3, 3, {1, 2})}, 'N', "E--READ ERROR",
                {1, 2, 0, 0, 0}},
        BadCase{"huge count", {rec(1, INT_MAX, INT_MAX, {1})}, 'N', "E--READ ERROR",
                {1, 0, 0, 0, 0}},
        BadCase{"named capacity", {rec(1, 6, 6, {1, 2, 3, 4, 5, 6})}, 'N', "E--TYPE: 3",
                {1, 2, 3, 4, 5}},
        BadCase{"plain capacity", {rec(1, 6, 6, {1, 2, 3, 4, 5, 6})}, 'B',
                "E--TYPE: 3  POSITION: 240", {1, 2, 3, 4, 5}},
        BadCase{"huge total", {rec(1, INT_MAX, 0, {})}, 'B', "E--TYPE: 3  POSITION: 240", none},
        BadCase{"second record past the capacity",
                {rec(2, 5, 3, {1, 2, 3}), rec(1, 5, 4, {4, 5, 6, 7})}, 'N',
                "E--TYPE: 4  POSITION: 260", {1, 2, 3, 4, 5}},
        BadCase{"plain reader of a tagged array", {rec(1, 1, 1, {8})}, 'P',
                "E--END OF FILE DURING READ", {1, 0, 0, 0, 0}},
        BadCase{"negative records left ends the array", {rec(-4, 1, 1, {9})}, 'N', "",
                {9, 0, 0, 0, 0}}),
    filetest::CaseName());

TEST_F(Headed, ArgumentChecksOfTheReaders) {
  // The array in the file is a valid empty one, so the errors below can come only from the
  // arguments: a tag variable too short for four characters, then a start of 0 and a start of 6 in
  // an array of 5.
  openBytes(hex("FC") + eq4::escapedRecord(rec(1, 0, 0, {})));
  std::vector<int32> a(5);
  int32 n = 0;
  plat::Text<3> shortTag;
  plat::Text<4> tag;
  files::R1I1BD(UNIT, 5, "MMX", a, 1, n, "    ", shortTag, err);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION: 130");
  err = "";
  files::RD1I1(UNIT, 5, a, 0, n, err);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION: 110");
  err = "";
  files::RD1I1B(UNIT, 5, a, 6, n, "    ", tag, err);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION: 120");
  EXPECT_TRUE(shown().ends_with(ownTrace("RD1I1B", "E--TYPE: 1  POSITION: 120")));
}

TEST_F(Headed, ReportOfAnotherTag) {
  // The report gives the tag found in the file first, then the blank one that was asked for.
  openBytes(hex("FC") + eq4::escapedRecord(rec("XXXX", 1, 0, 0, {})));
  std::vector<float> a(5);
  int32 n = 0;
  plat::Text<4> tag;
  files::R1R1BD(UNIT, 5, "MMX", a, 1, n, "    ", tag, err);
  EXPECT_EQ(shown(), lines({"", " (ERROR RETURN FROM ROUTINE: TSTEQC)", "",
                            " Unequal character variables should have been equal.",
                            " Their values are: ", "XXXX", "    ", "  "}) +
                         ownTrace("R1R1BD", "E--TYPE: 2  POSITION: 225"));
}

TEST_F(Headed, ReportOfANamedCapacity) {
  // The header claims 6 elements while the record holds none, which would also fail the check of
  // the total; the capacity is tested first. Starting at position 2, 6 elements would end at 2 + 6
  // - 1 = 7, the size the report asks for.
  openBytes(hex("FC") + eq4::escapedRecord(rec(1, 6, 0, {})));
  std::vector<plat::Text<15>> names(5);
  int32 n = 0;
  plat::Text<4> tag;
  files::R1C1BD(UNIT, 5, "MMTVECTNAME", plat::textArray(names), 2, n, "    ", tag, err);
  EXPECT_EQ(error(), "E--TYPE: 3");
  EXPECT_EQ(n, 6);
  EXPECT_EQ(shown(), lines({"  ", " **STOP because must increase the parameter MMTVECTNAME",
                            " to at least            7",
                            " Number of elements stored in the file:            6", "  "}) +
                         passTrace("R1C1BD"));
}

TEST_F(Headed, ReportOfAnEndOfFile) {
  // The record is tagged but read by the plain reader, which takes the blank tag as the number of
  // records left. It therefore expects another record and finds the end of the file.
  openBytes(hex("FC") + eq4::escapedRecord(rec(2, 0, 0, {})));
  std::vector<int32> a(5);
  int32 n = 0;
  files::RD1I1(UNIT, 5, a, 1, n, err);
  EXPECT_EQ(shown(), lines({"", "  **STOP since end of file reached during",
                            "    a read statement from unit number:           21"}) +
                         ownTrace("RD1I1", "E--END OF FILE DURING READ"));
}

}  // namespace
