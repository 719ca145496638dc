// The short records of the ENVIRONMENT, LU and SOLUTION files: their bytes
// item by item, round trips, and records that are short, missing or cut.
#include <functional>

#include "file_fixture.hpp"

namespace {

using eq4::Record;
using plat::int32;

// The blank tag, four bytes at the front of each data record here.
constexpr std::string_view TAG = "    ";

// An SLVS record whose items all differ, so that their order shows.
files::SlvsRecord distinctSlvs() {
  // Many items hold their own position in the record, such as 4 for NUMBLOCKS and 18.25 for
  // ORIGMAX, so a swapped pair is easy to place in a failure. The two truth items differ from each
  // other for the same reason.
  return {.IFLAG = -1, .STRUCTRANK = 2, .ABORTFLAG = true, .NUMBLOCKS = 4, .MAXBLOCK = 5,
          .DIAGSTART = 6, .DIAGEND = 7, .LIRN = 4000, .LICN = 7500, .IRNCP = 10, .ICNCP = 11,
          .NZ = 12, .U = 0.125f, .W1 = 14.5f, .MINLIRN = 15, .MINLICN = 16, .TRACKBIG = false,
          .ORIGMAX = 18.25f, .FACTMAX = -19.0f};
}

// The SLVS record's data in the order of its 19 items: 80 bytes with the tag.
std::string slvsData(const files::SlvsRecord& r) {
  // Spelled out item by item, apart from the code under test. The tests also use it to compare two
  // records, by comparing their bytes.
  return Record()
      .text(TAG)
      .integer(r.IFLAG)
      .integer(r.STRUCTRANK)
      .integer(r.ABORTFLAG ? 1 : 0)
      .integer(r.NUMBLOCKS)
      .integer(r.MAXBLOCK)
      .integer(r.DIAGSTART)
      .integer(r.DIAGEND)
      .integer(r.LIRN)
      .integer(r.LICN)
      .integer(r.IRNCP)
      .integer(r.ICNCP)
      .integer(r.NZ)
      .real(r.U)
      .real(r.W1)
      .integer(r.MINLIRN)
      .integer(r.MINLICN)
      .integer(r.TRACKBIG ? 1 : 0)
      .real(r.ORIGMAX)
      .real(r.FACTMAX)
      .data;
}

// One writer call and the record data it must produce, before escaping and without the end bytes.
struct WriteCase {
  const char* what;
  std::function<void(int32 unit)> write;
  std::vector<std::string> records;  // data of the records written
};

class ShortRecordBytes : public filetest::FileTest,
                         public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ShortRecordBytes, AreTheItemsInOrder) {
  const WriteCase& c = GetParam();
  openNew("f.dat");
  c.write(UNIT);
  close();
  // The lead byte comes once per file; each record is then escaped and closed on its own.
  std::string expected(1, '\xFC');
  for (const std::string& r : c.records) expected += eq4::escapedRecord(r);
  EXPECT_EQ(testsupport::hexBytes(bytes("f.dat")), testsupport::hexBytes(expected));
}

// The Block writers put a record with the four-letter label in front of their data record; the
// others write the data record alone. The model name is padded or cut to 8 characters and the
// identifier to 60, so LONGNAME9 loses its 9 and 61 letters become 60. Version 254 contains the
// byte 0xFE and so has to be escaped.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ShortRecordBytes,
    ::testing::Values(
        WriteCase{"ModelBlock",
                  [](int32 u) { files::writeModelBlock(u, "SMALL", 254, "An identifier"); },
                  {"MODL", Record().text(TAG).text("SMALL", 8).integer(254).text("An identifier", 60).data}},
        WriteCase{"ModelBlockCutsLongTexts",
                  [](int32 u) { files::writeModelBlock(u, "LONGNAME9", 1, std::string(61, 'i')); },
                  {"MODL", Record().text(TAG).text("LONGNAME", 8).integer(1).text(std::string(60, 'i')).data}},
        WriteCase{"UvalBlock", [](int32 u) { files::writeUvalBlock(u, 0.25f); },
                  {"UVAL", Record().text(TAG).real(0.25f).data}},
        WriteCase{"SlvsRecord", [](int32 u) { files::writeSlvsRecord(u, distinctSlvs()); },
                  {slvsData(distinctSlvs())}},
        WriteCase{"CinaBlock", [](int32 u) { files::writeCinaBlock(u, "y", "n"); },
                  {"CINA", Record().text(TAG).text("y").text("n").data}},
        WriteCase{"CountRecord", [](int32 u) { files::writeCountRecord(u, 754); },
                  {Record().text(TAG).integer(754).data}},
        WriteCase{"VariableRecord", [](int32 u) { files::writeKeyRecord(u, 3, 0); },
                  {Record().text(TAG).integer(3).integer(0).data}},
        WriteCase{"CumulativeKeyRecord", [](int32 u) { files::writeKeyRecord(u, 0, 0); },
                  {Record().text(TAG).integer(0).integer(0).data}}),
    [](const ::testing::TestParamInfo<WriteCase>& p) { return std::string(p.param.what); });

class ShortRecords : public filetest::FileTest {};

TEST_F(ShortRecords, ReadBackWhatWasWritten) {
  openNew("f.dat");
  files::writeUvalBlock(UNIT, 0.75f);
  // writeSlvsRecord writes no label, so the header is written separately; without it the search
  // for SLVS below would find nothing.
  files::writeHeaderRecord(UNIT, "SLVS");
  files::writeSlvsRecord(UNIT, distinctSlvs());
  files::writeCinaBlock(UNIT, "n", "y");
  files::writeCountRecord(UNIT, 6);
  files::writeKeyRecord(UNIT, 4, 2);
  ASSERT_EQ(files::rewindFile(UNIT), 0);

  // Filled with something other than the blank tag, so that the check after the UVAL read cannot
  // pass on the starting value.
  plat::Text<4> tag("XXXX");
  float u = 0.0f;
  // The search leaves the file just after the label record, so the next read gets the data that
  // belongs to it.
  files::POSFIL(UNIT, "UVAL", tag, err);
  EXPECT_EQ(files::readUvalRecord(UNIT, tag, u), 0);
  EXPECT_EQ(tag.view(), TAG);
  EXPECT_EQ(u, 0.75f);

  files::POSFIL(UNIT, "SLVS", tag, err);
  files::SlvsRecord r;
  // Set to the opposite of what the file holds, so the false expected below must come from the
  // record.
  r.TRACKBIG = true;
  EXPECT_EQ(files::readSlvsRecord(UNIT, tag, r), 0);
  EXPECT_EQ(slvsData(r), slvsData(distinctSlvs()));
  EXPECT_TRUE(r.ABORTFLAG);
  EXPECT_FALSE(r.TRACKBIG);

  files::POSFIL(UNIT, "CINA", tag, err);
  plat::Text<1> cumulative, individual;
  EXPECT_EQ(files::readCinaRecord(UNIT, tag, cumulative, individual), 0);
  EXPECT_EQ(cumulative.view(), "n");
  EXPECT_EQ(individual.view(), "y");

  int32 count = 0, variable = 0, component = 0;
  // No search here: the count and key records have no label and can only be reached by reading on
  // from the CINA record, in the order they were written.
  EXPECT_EQ(files::readCountRecord(UNIT, tag, count), 0);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(files::readKeyRecord(UNIT, tag, variable, component), 0);
  EXPECT_EQ(variable, 4);
  EXPECT_EQ(component, 2);
  EXPECT_FALSE(failed()) << error();
}

// Truth items of the SLVS record count by their low byte only; a record cut
// short leaves the caller's record as it was.
TEST_F(ShortRecords, SlvsTruthItemsAndShortRecord) {
  files::SlvsRecord truths;
  std::string data = slvsData(truths);
  // Overwrites the four bytes of item k, where item 0 is the tag. Item 3 is thus ABORTFLAG at byte
  // 12 and item 17 TRACKBIG at byte 68.
  const auto item = [&data](int k, int32 v) {
    data.replace(4 * static_cast<std::size_t>(k), 4, Record().integer(v).data);
  };
  // 0x100 is stored as 00 01 00 00: not zero as an integer, yet it must read as false. 0x0102 is
  // stored as 02 01 00 00 and must read as true although its low byte is not 1.
  item(3, 0x100);  // ABORTFLAG: low byte 0
  item(17, 0x0102);  // TRACKBIG: low byte 2
  // 40 bytes are the tag and the first nine items, so the record stops at an item boundary with
  // ten items lacking.
  const std::string shortData = slvsData(distinctSlvs()).substr(0, 40);
  openBytes("\xFC" + eq4::escapedRecord(data) + eq4::escapedRecord(shortData));

  plat::Text<4> tag;
  files::SlvsRecord r;
  r.ABORTFLAG = true;
  EXPECT_EQ(files::readSlvsRecord(UNIT, tag, r), 0);
  EXPECT_FALSE(r.ABORTFLAG);
  EXPECT_TRUE(r.TRACKBIG);

  // A copy from before the failing read: had the reader stored items as it went, the first nine
  // could differ from it.
  const files::SlvsRecord before = r;
  EXPECT_EQ(files::readSlvsRecord(UNIT, tag, r), files::STATUS_SHORT_RECORD);
  EXPECT_EQ(slvsData(r), slvsData(before));
}

// Readers of one short record, each given the file's bytes after its
// header byte.
using Reader = std::function<int32(int32 unit)>;

// This and the next four give the readers one common signature for the table of cases. The values
// read are thrown away; only the status counts.
int32 readUval(int32 unit) {
  plat::Text<4> tag;
  float u = 0.0f;
  return files::readUvalRecord(unit, tag, u);
}
int32 readSlvs(int32 unit) {
  plat::Text<4> tag;
  files::SlvsRecord r;
  return files::readSlvsRecord(unit, tag, r);
}
int32 readCina(int32 unit) {
  plat::Text<4> tag;
  plat::Text<1> c, i;
  return files::readCinaRecord(unit, tag, c, i);
}
int32 readCount(int32 unit) {
  plat::Text<4> tag;
  int32 n = 0;
  return files::readCountRecord(unit, tag, n);
}
int32 readKey(int32 unit) {
  plat::Text<4> tag;
  int32 v = 0, c = 0;
  return files::readKeyRecord(unit, tag, v, c);
}

// A file that one reader is tried on, and the status it must return; 0 means that the record is
// accepted.
struct MalformedCase {
  const char* what;
  Reader read;
  std::string records;  // framed records after the header byte
  int32 status;
};

class MalformedShortRecord : public filetest::FileTest,
                             public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedShortRecord, GivesAReadStatus) {
  const MalformedCase& c = GetParam();
  openBytes("\xFC" + c.records);
  EXPECT_EQ(c.read(UNIT), c.status);
}

// Adds the escapes and the end byte. A case that leaves this out gives a record that the file
// breaks off.
std::string framed(const std::string& data) { return eq4::escapedRecord(data); }

// Three failures are kept apart. A record that ends before its items do is short: SLVS with 76 of
// its 80 bytes, a key record with 8 of 12, or an empty record that lacks even the tag. Data with
// no end byte before the file stops is truncated, even if every item is there, as in
// UvalCutInsideTheRecord. No record at all is the end of the file. Extra data is no failure: UVAL
// with 12 bytes gives 0.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MalformedShortRecord,
    ::testing::Values(
        MalformedCase{"UvalWithoutItsValue", readUval, framed(Record().text(TAG).data),
                      files::STATUS_SHORT_RECORD},
        MalformedCase{"UvalAtTheEnd", readUval, "", files::END_OF_FILE},
        MalformedCase{"UvalCutInsideTheRecord", readUval,
                      Record().text(TAG).real(0.5f).data, files::STATUS_TRUNCATED},
        MalformedCase{"UvalWithMoreThanItNeeds", readUval,
                      framed(Record().text(TAG).real(0.5f).integer(9).data), 0},
        MalformedCase{"SlvsWithoutItsLastItem", readSlvs,
                      framed(slvsData(distinctSlvs()).substr(0, 76)), files::STATUS_SHORT_RECORD},
        MalformedCase{"SlvsAtTheEnd", readSlvs, "", files::END_OF_FILE},
        MalformedCase{"CinaWithOneFlag", readCina, framed(Record().text(TAG).text("y").data),
                      files::STATUS_SHORT_RECORD},
        MalformedCase{"CountRecordEmpty", readCount, framed(""), files::STATUS_SHORT_RECORD},
        MalformedCase{"KeyRecordWithOneNumber", readKey,
                      framed(Record().text(TAG).integer(1).data), files::STATUS_SHORT_RECORD}),
    [](const ::testing::TestParamInfo<MalformedCase>& p) { return std::string(p.param.what); });

}  // namespace
