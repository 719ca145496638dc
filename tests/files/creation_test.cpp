// Creation information: the CREI block and its text form written to new
// files, read back and shown from old ones, and the opening report.
#include <sys/resource.h>

#include <csignal>

#include "file_fixture.hpp"

namespace {

using filetest::hex;
using filetest::ownTrace;
using filetest::passTrace;
using plat::int32;
using testsupport::lines;

// Checks how creation information is written to new files and read back from old ones, by
// comparing file bytes and terminal text. Creation registers the program's identification with
// IPRCR; its open then goes through OPNPCR, which writes the information to a new file and looks
// for it in an old one. Other tests call RWCRE, WRCRE and ECHCRE directly on a unit the fixture
// has opened. Since shown() hands over the text since its last call and forgets it, each
// comparison covers only the steps just before it.
const std::string DRUMO = "<DRUMO    Version 3.51P  March 1988>";
// Both texts take up exactly 70 columns in the file: 36 characters and 34 blanks here, 43 and 27
// in the release. DRUMO must not grow beyond 70, or the unsigned subtraction would wrap.
const std::string IDENT70 = DRUMO + std::string(70 - DRUMO.size(), ' ');
const std::string RELEASE70 =
    "<QUARBEL  Release 4.1.01(L3.0)   June 1987>" + std::string(27, ' ');

// The account as the terminal shows it.
std::string account(std::string_view kind, std::string_view ident, std::string_view release) {
  return lines({"", " This " + std::string(kind) + " file was created by the program ",
                "    " + std::string(ident),
                " which accesses some of the routines in the QUARBEL software release",
                "    " + std::string(release), ""});
}

class Creation : public filetest::FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    // Has to come before any new file is opened, since this is the identification the tests expect
    // to find in it.
    files::IPRCR(DRUMO, err);
    // Drops what was shown during the set-up, so that a test sees only its own output.
    shown();
  }
  // OPNPCR on UNIT with the run's count and limit 20.
  bool open(std::string_view name, std::string_view status, std::string_view form,
            std::string_view kind) {
    // Starts as false, so the answer true can only come from OPNPCR.
    bool opened = false;
    files::OPNPCR(UNIT, path(name), status, form, kind, opened, nunexp, 20, err);
    return opened;
  }
  // Carried from one open to the next within a test, as a program would keep its count of failed
  // opens.
  int32 nunexp = 0;
};

TEST_F(Creation, NewRecordFileHoldsTheBlockAndReopensWithItsAccount) {
  ASSERT_TRUE(open("s.SL4", "new", "unformatted", "SOLUTION"));
  EXPECT_EQ(shown(), lines({"", " New SOLUTION file '" + path("s.SL4") + "' opened."}));
  close();
  // The opening FC, the label CREI closed by FE, then four blanks and the two texts closed by FE:
  // 151 bytes in all.
  EXPECT_EQ(bytes("s.SL4"), hex("FC 43 52 45 49 FE 20 20 20 20") + IDENT70 + RELEASE70 + hex("FE"));

  ASSERT_TRUE(open("s.SL4", "old", "unformatted", "SOLUTION"));
  EXPECT_EQ(shown(), lines({"", " Old SOLUTION file '" + path("s.SL4") + "' opened."}) +
                         account("SOLUTION", IDENT70, RELEASE70));
  // The account has used up the block and nothing follows it, so the next read must meet the end
  // of the file.
  EXPECT_EQ(files::RecordReader(UNIT).finish(), files::END_OF_FILE);
  EXPECT_FALSE(failed());
  EXPECT_EQ(nunexp, 0);
}

TEST_F(Creation, NewTextFileBeginsWithThreeLines) {
  ASSERT_TRUE(open("shocks.txt", "new", "formatted", "SHOCKS"));
  // Written after OPNPCR has returned, this line has to land behind the three lines of the
  // creation information.
  plat::unitFmt(UNIT, "1.0");
  close();
  EXPECT_EQ(bytes("shocks.txt"), "CREI\r\n" + IDENT70 + "\r\n" + RELEASE70 + "\r\n1.0\r\n");

  ASSERT_TRUE(open("shocks.txt", "old", "formatted", "SHOCKS"));
  EXPECT_TRUE(shown().ends_with(account("SHOCKS", IDENT70, RELEASE70)));
  std::string line;
  // Opening the old file leaves it just past the three lines, so the program's first read gets its
  // own data.
  ASSERT_EQ(plat::readLine(UNIT, line), plat::ReadStatus::Ok);
  EXPECT_EQ(line, "1.0");
}

TEST_F(Creation, FileWithoutCreationInformationIsReadFromItsStart) {
  eq4::writeEq4(dir / "small.EQ4", eq4::smallModel());
  ASSERT_TRUE(open("small.EQ4", "old", "unformatted", "EQUATIONS"));
  EXPECT_EQ(shown(), lines({"", " Old EQUATIONS file '" + path("small.EQ4") + "' opened.", "",
                            " There is no CREATION information on this old EQUATIONS file.", ""}));
  EXPECT_FALSE(failed());
  plat::Text<4> label;
  files::RecordReader rec(UNIT);
  // Looking for CREI must not cost the file its first record: the label MODL still has to be the
  // first thing read.
  rec.text(label);
  EXPECT_EQ(rec.finish(), 0);
  EXPECT_EQ(label.view(), "MODL");
}

struct ReadCase {
  const char* what;
  // The complete file contents, byte for byte.
  std::string file;
  // Passed to RWCRE as it stands; its first letter also picks the form in which the test opens the
  // file.
  const char* fm;
  const char* error;  // "" when none
  bool found;
};

std::string creiRecord(std::size_t textBytes) {
  // The four blanks are not counted in textBytes: 140 makes a full record and 139 one that is a
  // single byte short.
  return "    " + (IDENT70 + RELEASE70).substr(0, textBytes);
}

class CreationRead : public Creation, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CreationRead, FoundNoneOrUnreadable) {
  const ReadCase& c = GetParam();
  put("old.dat", c.file);
  // Only a leading f, in either case, opens a text file. The bad letter of "xu" therefore meets a
  // record file, and the error comes from RWCRE.
  openOld("old.dat", std::tolower(c.fm[0]) == 'f' ? "formatted" : "unformatted");
  files::RWCRE(UNIT, 0, c.fm, "LU", err);
  EXPECT_EQ(error(), c.error);
  // Kept in a variable because a second call of shown() would no longer return this text.
  const std::string out = shown();
  EXPECT_EQ(out.find("This LU file was created") != std::string::npos, c.found) << out;
  const bool none = out.find("There is no CREATION information on this old LU file.") != std::string::npos;
  // The three outcomes exclude each other: an account, the line that there is none, or an error
  // with neither of them.
  EXPECT_EQ(none, !c.found && std::string(c.error).empty()) << out;
}

// The label decides between nothing there and an error. An empty file, an empty first record or
// "crei" in small letters means no information, but once CREI is found, missing or short data is
// an error. In a text file the first four characters are enough, so "CREI and more" counts. Both
// framings must be readable, and the form is known by its first letter in either case.
INSTANTIATE_TEST_SUITE_P(
    Forms, CreationRead,
    ::testing::Values(
        ReadCase{"record file", eq4::fileBytes({{"CREI", {creiRecord(140)}}}), "u", "", true},
        ReadCase{"length framed", eq4::fileBytes({{"CREI", {creiRecord(140)}}}, eq4::Framing::Length),
                 "U", "", true},
        ReadCase{"empty record file", hex("FC"), "u", "", false},
        ReadCase{"empty first record", eq4::fileBytes({{"", {creiRecord(140)}}}), "u", "", false},
        ReadCase{"label in lower case", eq4::fileBytes({{"crei", {creiRecord(140)}}}), "u", "",
                 false},
        ReadCase{"short data record", eq4::fileBytes({{"CREI", {creiRecord(139)}}}), "u",
                 "E--ERROR READING CREATION INFORMATION", false},
        ReadCase{"no data record", eq4::fileBytes({{"CREI", {}}}), "u",
                 "E--ERROR READING CREATION INFORMATION", false},
        ReadCase{"text file", "CREI and more\r\nid\r\nrel\r\n", "Formatted", "", true},
        ReadCase{"text file in lower case", "crei\r\nid\r\nrel\r\n", "f", "", false},
        ReadCase{"text file cut short", "CREI\r\nid\r\n", "f",
                 "E--ERROR READING CREATION INFORMATION", false},
        ReadCase{"bad form letter", hex("FC"), "xu", "EE-TYPE 1", false}),
    filetest::CaseName());

TEST_F(Creation, UnreadableInformationReport) {
  put("old.LU4", eq4::fileBytes({{"CREI", {}}}));
  openOld("old.LU4");
  // Output unit 0 stands for the terminal; the next test gives a real unit and expects nothing on
  // the terminal.
  files::RWCRE(UNIT, 0, "u", "LU", err);
  EXPECT_EQ(shown(), lines({"", " **ERROR reading creation information from", "  this LU file.",
                            " (IOSTAT value is:           -1)"}) +
                         ownTrace("RWCRE", "E--ERROR READING CREATION INFORMATION"));
}

TEST_F(Creation, AccountWrittenToAnotherUnitAsComposed) {
  eq4::writeEq4(dir / "small.EQ4", eq4::smallModel());
  openOld("small.EQ4");
  openNew("print.TA5", "formatted", UNIT + 1);
  files::RWCRE(UNIT, UNIT + 1, "u", "SOLUTION", err);
  files::ECHCRE(UNIT + 1, "PRINT", "id", "rel", err);
  // Closed before the bytes are compared, so that everything written has reached the file.
  files::CLSEQ(UNIT + 1, "keep", err);
  EXPECT_EQ(shown(), "");
  // Lines in a file keep one more leading blank than the terminal shows. The texts given to ECHCRE
  // appear as passed, without being filled up to 70 columns.
  EXPECT_EQ(bytes("print.TA5"),
            "\r\n  There is no CREATION information on this old SOLUTION file.\r\n\r\n"
            "\r\n  This PRINT file was created by the program \r\n     id\r\n"
            "  which accesses some of the routines in the QUARBEL software release\r\n"
            "     rel\r\n\r\n");
}

TEST_F(Creation, BadFormLetterOfTheWriter) {
  openNew("n.dat");
  files::WRCRE(UNIT, "x", err);
  EXPECT_EQ(error(), "EE-TYPE 1");
  EXPECT_EQ(shown(), lines({"  ", "  **ERROR in subroutine WRCRE ", " FM = 'x'"}) +
                         ownTrace("WRCRE", "EE-TYPE 1"));
}

TEST_F(Creation, NegativeOutputUnit) {
  files::ECHCRE(-1, "PRINT", "id", "rel", err);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION: 110");
  EXPECT_TRUE(shown().ends_with("  \n" + ownTrace("ECHCRE", "E--TYPE: 1  POSITION: 110")));
}

TEST_F(Creation, FileThatCannotBeOpenedCountsAndIsNotAnnounced) {
  EXPECT_FALSE(open("missing.SL4", "old", "unformatted", "SOLUTION"));
  // A file that is not there raises the count by one but is not an error in err, which leaves the
  // caller free to ask again.
  EXPECT_EQ(nunexp, 1);
  EXPECT_FALSE(failed());
  EXPECT_EQ(shown().find("opened."), std::string::npos);
}

TEST_F(Creation, ErrorOfTheReaderPassedOn) {
  put("old.SL4", eq4::fileBytes({{"CREI", {"    "}}}));
  // The file itself did open, so the answer is true even though reading its block failed. A caller
  // has to look at err as well.
  EXPECT_TRUE(open("old.SL4", "old", "unformatted", "SOLUTION"));
  EXPECT_EQ(error(), "E--ERROR READING CREATION INFORMATION");
  // The trace runs from the inside out: first the line of RWCRE, where the error arose, then that
  // of OPNPCR, which passed it on.
  EXPECT_TRUE(shown().ends_with(ownTrace("RWCRE", "E--ERROR READING CREATION INFORMATION") +
                                passTrace("OPNPCR")));
}

// No file may grow beyond 100 bytes, too few for the creation information;
// a write beyond them fails instead of ending the process by a signal.
void limitFileSize() {
  const rlimit small{100, 100};
  // Sets the hard limit too, which an ordinary process cannot raise again, so this may only be
  // called in the child process of an exit test. The information needs 151 bytes in a record file
  // and 150 in a text file.
  setrlimit(RLIMIT_FSIZE, &small);
  // With the signal ignored, the write returns an error that the program can act on.
  std::signal(SIGXFSZ, SIG_IGN);
}

// A run that ends through a failed write while a new file's creation
// information is being written leaves no part of that file behind, for
// record files and text files alike.
TEST_F(Creation, StopWhileTheCreationInformationIsWrittenDeletesTheNewFile) {
  for (const std::string_view form : {"unformatted", "formatted"}) {
    EXPECT_EXIT(
        {
          limitFileSize();
          open("new.SL4", "new", form, "SOLUTION");
        },
        ::testing::ExitedWithCode(4), "RUN ENDED: write failed")
        << form;
    // Looked up after the child has ended. Both forms use the same name, so a file left by the
    // first would still be there for the second.
    EXPECT_FALSE(std::filesystem::exists(dir / "new.SL4")) << form;
  }
}

}  // namespace
