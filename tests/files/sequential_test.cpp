// Opening, closing and block search: OPSEQ, OPSEQT, CLSEQ and POSFIL with
// their messages and error values.
#include "file_fixture.hpp"

namespace {

namespace fs = std::filesystem;

using filetest::hex;
using filetest::ownTrace;
using filetest::passTrace;
using plat::int32;
using testsupport::lines;

class Sequential : public filetest::FileTest {};

// ---- OPSEQ

struct ArgCase {
  const char* status;
  const char* form;
  bool valid;
};

class OpenArguments : public filetest::FileTest, public ::testing::WithParamInterface<ArgCase> {};

TEST_P(OpenArguments, CaseBlindWithExactLength) {
  const ArgCase& c = GetParam();
  // The single byte FC is what a new record file without records contains, so opening it as an old
  // unformatted file succeeds.
  put("a.dat", hex("FC"));
  bool opened = false;
  files::OPSEQ(UNIT, path("a.dat"), c.status, c.form, opened, err);
  if (c.valid) {
    EXPECT_TRUE(opened);
    EXPECT_FALSE(failed());
    return;
  }
  // A bad argument is an error, unlike a file that cannot be opened. The report repeats both
  // arguments as given, and the unit stays closed.
  EXPECT_FALSE(opened);
  EXPECT_EQ(error(), "EE- TYPE: 1");
  EXPECT_EQ(shown(), lines({" ??error in OPSEQ ", std::string(" STATUS = ") + c.status,
                            std::string(" FORM = ") + c.form}) +
                         ownTrace("OPSEQ", "EE- TYPE: 1"));
  EXPECT_FALSE(plat::isOpen(UNIT));
}

// Upper and lower case are equal, but a trailing blank or a shortened word makes the argument
// invalid.
INSTANTIATE_TEST_SUITE_P(Arguments, OpenArguments,
                         ::testing::Values(ArgCase{"OLD", "unformatted", true},
                                           ArgCase{"New", "Formatted", true},
                                           ArgCase{"old ", "unformatted", false},
                                           ArgCase{"o", "unformatted", false},
                                           ArgCase{"old", "unformatted ", false},
                                           ArgCase{"old", "binary", false}));

TEST_F(Sequential, OldFileThatCannotBeOpenedIsNoError) {
  // Plain text is not framed as records, so this file exists and is still refused, with a status
  // of its own in place of ENOENT.
  put("text.dat", "CREI\r\n");
  struct {
    std::string name;
    int32 status;
  } cases[] = {{"missing.dat", ENOENT}, {"text.dat", files::STATUS_NOT_RECORD_FILE}};
  for (const auto& c : cases) {
    // Starting from true shows that OPSEQ itself clears the flag. The caller has to look at this
    // flag, because the error value stays clear.
    bool opened = true;
    files::OPSEQ(UNIT, path(c.name), "old", "unformatted", opened, err);
    EXPECT_FALSE(opened) << c.name;
    EXPECT_FALSE(failed()) << c.name;
    EXPECT_EQ(shown(), " " + lines({"    (IOSTAT value is: " + plat::freeInt(c.status) + ".)"}));
    EXPECT_FALSE(plat::isOpen(UNIT));
  }
}

// An empty old file is a record file without records, and is not written.
TEST_F(Sequential, EmptyOldRecordFileHasNoRecordsAndStaysEmpty) {
  put("empty.dat", "");
  openOld("empty.dat");
  EXPECT_EQ(files::RecordReader(UNIT).finish(), files::END_OF_FILE);
  // Rewinding an empty file must succeed and lead to the end of file again.
  EXPECT_EQ(files::rewindFile(UNIT), 0);
  EXPECT_EQ(files::RecordReader(UNIT).finish(), files::END_OF_FILE);
  close();
  EXPECT_EQ(bytes("empty.dat"), "");
}

TEST_F(Sequential, OldTextFileIsReadFromItsStart) {
  put("t.txt", "first\r\n");
  openOld("t.txt", "formatted");
  std::string line;
  ASSERT_EQ(plat::readLine(UNIT, line), plat::ReadStatus::Ok);
  EXPECT_EQ(line, "first");
}

// The old contents are gone once the file is opened as new. After closing, an unformatted file
// without records holds the one byte FC and a formatted one holds nothing.
TEST_F(Sequential, NewFileReplacesAnExistingOneWithAWarning) {
  put("n.dat", "old contents");
  bool opened = false;
  files::OPSEQ(UNIT, path("n.dat"), "new", "unformatted", opened, err);
  EXPECT_TRUE(opened);
  EXPECT_EQ(shown(), lines({" WARNING!!  Existing file: " + path("n.dat") + " has been deleted."}));
  close();
  EXPECT_EQ(bytes("n.dat"), hex("FC"));

  files::OPSEQ(UNIT, path("fresh.txt"), "new", "formatted", opened, err);
  EXPECT_TRUE(opened);
  // No file of this name existed, so there is no warning. The earlier warning is absent too, since
  // shown() returns just the text written since its last call.
  EXPECT_EQ(shown(), "");
  close();
  EXPECT_EQ(bytes("fresh.txt"), "");
}

// The directory does not exist, so creation fails with ENOENT. As with an old file, this is told
// by the flag and the status line and not by the error value.
TEST_F(Sequential, NewFileThatCannotBeCreated) {
  bool opened = true;
  files::OPSEQ(UNIT, path("no/such/dir.dat"), "new", "unformatted", opened, err);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(failed());
  EXPECT_EQ(shown(), lines({"     (IOSTAT value is: " + plat::freeInt(ENOENT) + ".)"}));
}

// ---- OPSEQT

TEST_F(Sequential, AdviceAndCountWhenTheFileCannotBeOpened) {
  const std::string advice =
      lines({"", " ?? IT IS IMPOSSIBLE TO OPEN THE FILE", path("gone.dat"),
             " POSSIBLY BECAUSE THE FILE DOES NOT EXIST OR", "  BECAUSE THIS IN NOT AN LEGAL FILE NAME.",
             "", " PLEASE CHECK THE INPUT AND ENTER ALL", "  THE REQUIRED INFORMATION AGAIN!"});
  const std::string status = lines({"     (IOSTAT value is: " + plat::freeInt(ENOENT) + ".)"});
  // The count goes up by one with each failed opening and is compared with the limit of 2
  // afterwards. From 1 it reaches 2, which is still allowed; the next failure makes it 3 and sets
  // the error. The advice is shown both times, so the stop message comes after it.
  int32 nunexp = 1;
  bool opened = true;
  files::OPSEQT(UNIT, path("gone.dat"), "old", "unformatted", opened, nunexp, 2, err);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(failed());
  EXPECT_EQ(nunexp, 2);
  EXPECT_EQ(shown(), status + advice);

  files::OPSEQT(UNIT, path("gone.dat"), "old", "unformatted", opened, nunexp, 2, err);
  EXPECT_EQ(nunexp, 3);
  EXPECT_EQ(error(), "E");
  EXPECT_EQ(shown(), status + advice +
                         lines({"  ", " **STOP because the number of unexpected answers",
                                " has exceeded            2"}) +
                         passTrace("OPSEQT"));
}

// A bad argument is a mistake in the call and not an unexpected answer, so the count stays at 0
// and the error of OPSEQ is passed on.
TEST_F(Sequential, OpseqtPassesOnABadArgument) {
  int32 nunexp = 0;
  bool opened = false;
  files::OPSEQT(UNIT, path("x"), "newer", "formatted", opened, nunexp, 5, err);
  EXPECT_EQ(error(), "EE- TYPE: 1");
  EXPECT_EQ(nunexp, 0);
  EXPECT_TRUE(shown().ends_with(ownTrace("OPSEQ", "EE- TYPE: 1") + passTrace("OPSEQT")));
}

// ---- CLSEQ

TEST_F(Sequential, CloseKeepsOrDeletes) {
  // The file is closed with KEEP so that it can be opened again and then deleted. The status words
  // are accepted in any mixture of cases.
  openNew("k.dat");
  files::CLSEQ(UNIT, "KEEP", err);
  EXPECT_FALSE(plat::isOpen(UNIT));
  EXPECT_TRUE(fs::exists(dir / "k.dat"));
  openOld("k.dat");
  files::CLSEQ(UNIT, "Delete", err);
  EXPECT_FALSE(fs::exists(dir / "k.dat"));
  EXPECT_FALSE(failed());
  EXPECT_EQ(shown(), "");
}

TEST_F(Sequential, PendingErrorSurvivesASuccessfulClose) {
  openNew("k.dat");
  // CLSEQ may be called while an error is pending. It does its work, here deleting the file, and
  // leaves the value for the caller.
  err = "E--TYPE: 3";
  files::CLSEQ(UNIT, "delete", err);
  EXPECT_EQ(error(), "E--TYPE: 3");
  EXPECT_FALSE(fs::exists(dir / "k.dat"));
}

TEST_F(Sequential, BadCloseStatusReplacesTheErrorValue) {
  openNew("k.dat");
  err = "E--TYPE: 3";
  // The trailing blank makes the status invalid. This error takes the place of the pending one,
  // and its text has a blank before the hyphen that the value from OPSEQ does not have.
  files::CLSEQ(UNIT, "keep ", err);
  EXPECT_EQ(error(), "EE - TYPE: 1");
  EXPECT_EQ(shown(), lines({" ??error in CLSEQ ", " STATUS = keep "}) +
                         ownTrace("CLSEQ", "EE - TYPE: 1"));
  // The status is checked before anything is closed, so the unit is still open after the error.
  EXPECT_TRUE(plat::isOpen(UNIT));
}

// ---- POSFIL

// Blocks A1, B1 (two data records), C1, B1 again.
std::string blockFile() {
  // The label B1 occurs twice with different data, which lets a test tell which of the two was
  // found. The data records begin with blanks and so cannot be taken for a label.
  return eq4::fileBytes({{"A1", {"    a"}}, {"B1", {"    b", "    bb"}}, {"C1", {}}, {"B1", {"    2"}}});
}

// Reads five characters and returns the one after the four blanks, so "    b" gives "b". A record
// that cannot be read gives "?", which matches none of the expected values.
std::string nextRecord(int32 unit) {
  plat::Text<5> t;
  files::RecordReader rec(unit);
  rec.text(t);
  return rec.finish() == 0 ? std::string(t.view().substr(4)) : "?";
}

TEST_F(Sequential, BlockFoundForwardAtItsFirstOccurrence) {
  openBytes(blockFile());
  plat::Text<2> buf;
  files::POSFIL(UNIT, "B1", buf, err);
  EXPECT_FALSE(failed());
  EXPECT_EQ(nextRecord(UNIT), "b");
  // The search goes on from the current position, which is now inside the first B1 block, so it
  // finds the second one.
  files::POSFIL(UNIT, "B1", buf, err);
  EXPECT_EQ(nextRecord(UNIT), "2");
  EXPECT_EQ(shown(), "");
}

TEST_F(Sequential, BlockBeforeThePositionFoundAfterTheWrap) {
  openBytes(blockFile());
  plat::Text<2> buf;
  files::POSFIL(UNIT, "C1", buf, err);
  // A1 lies before the position reached by the first search. The search runs to the end, starts
  // again at the beginning and finds it there.
  files::POSFIL(UNIT, "A1", buf, err);
  EXPECT_FALSE(failed());
  EXPECT_EQ(nextRecord(UNIT), "a");
}

TEST_F(Sequential, MissingBlockAfterTwoPasses) {
  openBytes(blockFile());
  plat::Text<2> buf;
  // Labels are compared with regard to case, so b1 does not match B1. After the failure the unit
  // stands at the end of the file, and a caller who wants to read on must position it again.
  files::POSFIL(UNIT, "b1", buf, err);
  EXPECT_EQ(error(), "E--TYPE: 5");
  EXPECT_EQ(shown(), lines({" ?? while searching unit number:           21",
                            " unable to find header: b1", " CHAR= b1", " UNIT=           21"}) +
                         ownTrace("POSFIL", "E--TYPE: 5"));
  EXPECT_EQ(files::RecordReader(UNIT).finish(), files::END_OF_FILE);
}

TEST_F(Sequential, RecordShorterThanTheLabelIsAReadError) {
  // A record too short to fill the four-character buffer stops the search with status 1001,
  // although the wanted block follows.
  openBytes(eq4::fileBytes({{"A1", {""}}, {"UVAL", {}}}));
  plat::Text<4> buf;
  files::POSFIL(UNIT, "UVAL", buf, err);
  EXPECT_EQ(error(), "E--READ ERROR");
  EXPECT_EQ(shown(), lines({"", "  **STOP since error during read from",
                            "    unit number:           21",
                            "     (IOSTAT value:         1001.)"}) +
                         ownTrace("POSFIL", "E--READ ERROR"));
}

TEST_F(Sequential, LabelAndBufferOfDifferentLengths) {
  openBytes(blockFile());
  // The buffer must be as long as the label. Four characters against two is an argument error.
  plat::Text<4> buf;
  files::POSFIL(UNIT, "B1", buf, err);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION: 110");
  EXPECT_TRUE(shown().ends_with(ownTrace("POSFIL", "E--TYPE: 1  POSITION: 110")));
}

TEST_F(Sequential, SearchInALengthFramedFile) {
  openBytes(eq4::fileBytes({{"A1", {"    a"}}, {"B1", {"    b"}}}, eq4::Framing::Length));
  plat::Text<2> buf;
  files::POSFIL(UNIT, "B1", buf, err);
  EXPECT_EQ(nextRecord(UNIT), "b");
  // Going back to A1 needs the wrap, so this covers rewinding and reading again in the length
  // framing as well.
  files::POSFIL(UNIT, "A1", buf, err);
  EXPECT_EQ(nextRecord(UNIT), "a");
  EXPECT_FALSE(failed());
}

}  // namespace
