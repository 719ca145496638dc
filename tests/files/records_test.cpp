// Record framing: bytes written, records read back in both framings, and
// every way a record can be malformed.
#include "file_fixture.hpp"

namespace {

using filetest::hex;
using plat::int32;

class Records : public filetest::FileTest {};

TEST_F(Records, WrittenBytesAreEscapedAndEnded) {
  openNew("r.dat");
  files::writeHeaderRecord(UNIT, "UVAL");
  files::RecordWriter(UNIT).integer(254).end();
  // The literal is split because the compiler would take the b as a further hex digit of \xFC.
  files::RecordWriter(UNIT).text(std::string("a\xFC" "b", 3)).real(1.0f).integer(-1).end();
  files::RecordWriter(UNIT).end();
  close();
  // FC opens the file and FE ends each record. Data bytes FC and FE get an FC in front: 254 is FE
  // 00 00 00 and is stored as FC FE 00 00 00, while the FF bytes of -1 stay as they are. A record
  // without data is a lone FE.
  EXPECT_EQ(bytes("r.dat"), hex("FC  55 56 41 4C FE  FC FE 00 00 00 FE"
                                "  61 FC FC 62 00 00 80 3F FF FF FF FF FE  FE"));
}

TEST_F(Records, EscapedBytesReadBackUnchanged) {
  openNew("r.dat");
  // The length is given because the data contains a zero byte, which would otherwise end the
  // string.
  const std::string data("\xFE\xFC\xFD\x00\xFE", 5);
  files::RecordWriter(UNIT).text(data).integer(-2).real(-0.5f).end();
  ASSERT_EQ(files::rewindFile(UNIT), 0);
  plat::Text<5> t;
  int32 i = 0;
  float r = 0.0f;
  files::RecordReader rec(UNIT);
  rec.text(t).integer(i).real(r);
  EXPECT_EQ(rec.finish(), 0);
  EXPECT_EQ(t.view(), data);
  EXPECT_EQ(i, -2);
  EXPECT_EQ(r, -0.5f);
  EXPECT_EQ(files::RecordReader(UNIT).finish(), files::END_OF_FILE);
}

// One integer read from the first record of a file, then the next record.
struct ReadCase {
  const char* what;
  const char* file;  // hexadecimal, header byte included
  int32 status;      // of reading one integer from the first record
  int32 value;
  int32 next;        // status of reading the following record whole
};

class RecordRead : public filetest::FileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(RecordRead, StatusAndValue) {
  const ReadCase& c = GetParam();
  openBytes(hex(c.file));
  // If -7 is still there afterwards, the integer was not stored. Where the file stops right after
  // the four bytes, the value is stored although finish() reports truncation.
  int32 v = -7;
  files::RecordReader rec(UNIT);
  rec.integer(v);
  EXPECT_EQ(rec.finish(), c.status);
  EXPECT_EQ(v, c.value);
  if (c.status == 0) {
    EXPECT_EQ(files::RecordReader(UNIT).finish(), c.next);
  }
}

// In a length framed file the leading field holds count * 4 plus the number of extra field bytes:
// 10 hex is 16, so 4 data bytes; 11 00 is 17, the same 4 with a field of two bytes. The closing
// field counts data and leading field together: 4 + 1 = 5 gives 14 hex, 4 + 2 = 6 gives 18 hex.
// With FF FF FF FF the integer is still read before truncation is reported.
INSTANTIATE_TEST_SUITE_P(
    Framings, RecordRead,
    ::testing::Values(
        ReadCase{"escaped", "FC 01 00 00 00 FE", 0, 1, files::END_OF_FILE},
        ReadCase{"rest skipped", "FC 02 00 00 00 09 FC FE FE 03 00 00 00 FE", 0, 2, 0},
        ReadCase{"no record", "FC", files::END_OF_FILE, -7, 0},
        ReadCase{"empty record", "FC FE", files::STATUS_SHORT_RECORD, -7, 0},
        ReadCase{"short record", "FC 01 02 FE", files::STATUS_SHORT_RECORD, -7, 0},
        ReadCase{"file ends inside", "FC 01 02 03", files::STATUS_TRUNCATED, -7, 0},
        ReadCase{"no record end", "FC 01 00 00 00", files::STATUS_TRUNCATED, 1, 0},
        ReadCase{"ends inside an escape", "FC 01 FC", files::STATUS_TRUNCATED, -7, 0},
        ReadCase{"bad escape", "FC 01 FC 41 02 03 FE", files::STATUS_BAD_ESCAPE, -7, 0},
        ReadCase{"length framed", "FD 10 05 00 00 00 14 10 06 00 00 00 14", 0, 5, 0},
        ReadCase{"length field of 2 bytes", "FD 11 00 07 00 00 00 18", 0, 7, files::END_OF_FILE},
        ReadCase{"length framed, rest skipped", "FD 18 08 00 00 00 AA BB 1C", 0, 8,
                 files::END_OF_FILE},
        ReadCase{"length framed, short", "FD 08 01 00 0C", files::STATUS_SHORT_RECORD, -7, 0},
        ReadCase{"length framed, cut data", "FD 10 01 00", files::STATUS_TRUNCATED, -7, 0},
        ReadCase{"length framed, no trailer", "FD 10 01 00 00 00", files::STATUS_TRUNCATED, 1, 0},
        ReadCase{"length framed, cut field", "FD 13 00", files::STATUS_TRUNCATED, -7, 0},
        ReadCase{"length framed, huge length", "FD FF FF FF FF 01 00 00 00",
                 files::STATUS_TRUNCATED, 1, 0}),
    filetest::CaseName());

TEST_F(Records, LengthFramedLongRecordUsesWiderTrailer) {
  // 100 data bytes: leading field 2 bytes (100*4+1), trailer 102 in 2 bytes, reversed
  std::string data(100, 'x');
  const std::string file = hex("FD 91 01") + data + hex("01 99") + hex("10 2A 00 00 00 14");
  openBytes(file);
  int32 v = 0;
  EXPECT_EQ(files::RecordReader(UNIT).finish(), 0);
  // Taking just one byte of the trailer would make 99 the start of this record; reading 42 shows
  // that both were passed.
  files::RecordReader rec(UNIT);
  rec.integer(v);
  EXPECT_EQ(rec.finish(), 0);
  EXPECT_EQ(v, 42);
}

TEST_F(Records, RewindStandsAfterTheHeaderByte) {
  openBytes(hex("FC 01 00 00 00 FE 02 00 00 00 FE"));
  EXPECT_EQ(files::RecordReader(UNIT).finish(), 0);
  // Going back to the very first byte would make FC an escape in front of 01, which is a bad one.
  ASSERT_EQ(files::rewindFile(UNIT), 0);
  int32 v = 0;
  files::RecordReader rec(UNIT);
  rec.integer(v);
  EXPECT_EQ(rec.finish(), 0);
  EXPECT_EQ(v, 1);
}

TEST_F(Records, ReadFailureLines) {
  files::reportReadFailure(12, files::END_OF_FILE, err);
  EXPECT_EQ(error(), "E--END OF FILE DURING READ");
  files::reportReadFailure(19, 1001, err);
  EXPECT_EQ(error(), "E--READ ERROR");
  // Both reports are compared together, as shown() was not called in between. The status value is
  // printed for the read error but not for the end of file.
  EXPECT_EQ(shown(), testsupport::lines({"", "  **STOP since end of file reached during",
                                         "    a read statement from unit number:           12",
                                         "", "  **STOP since error during read from",
                                         "    unit number:           19",
                                         "     (IOSTAT value:         1001.)"}));
}

}  // namespace
