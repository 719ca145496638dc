// The files of a main program's error exit: output files closed and deleted
// (with their "Incomplete" lines when they have a suffix), input files
// closed and kept, in the order given; the trace line before them; and an
// output file deleted by a deliberate stop.
#include <unistd.h>

#include <cerrno>

#include "file_fixture.hpp"

namespace {

using files::ExitFile;
using filetest::ownTrace;
using filetest::passTrace;
using Kind = files::ExitFile::Kind;
namespace fs = std::filesystem;

class ExitFiles : public filetest::FileTest {
 protected:
  // An output file created on the file's unit.
  void create(ExitFile& f, std::string_view name) {
    openNew(name, "unformatted", f.unit());
    f.opened();
  }
  // An input file, existing, opened on the file's unit.
  void openInput(ExitFile& f, std::string_view name) {
    put(name, filetest::hex("FC"));
    openOld(name, "unformatted", f.unit());
    f.opened();
  }
};

TEST_F(ExitFiles, OutputFilesAreDeletedAndInputFilesKept) {
  ExitFile solution(31, Kind::Output, ".SL4");
  ExitFile equations(32, Kind::Input);
  ExitFile scratch(33, Kind::Output);
  ExitFile saved(34, Kind::Output);
  ExitFile neverOpened(35, Kind::Output, ".EN4");
  create(solution, "out.SL4");
  openInput(equations, "model.EQ4");
  create(scratch, "out.RH4");
  create(saved, "lu.LU4");
  saved.setSuffix(".LU4");
  err = "E--READ ERROR";
  files::closeOnErrorExit({&solution, &equations, &scratch, &neverOpened, &saved}, err);

  EXPECT_EQ(shown(), "Incomplete .SL4 file deleted.\nIncomplete .LU4 file deleted.\n");
  EXPECT_FALSE(fs::exists(dir / "out.SL4"));
  EXPECT_FALSE(fs::exists(dir / "out.RH4"));
  EXPECT_FALSE(fs::exists(dir / "lu.LU4"));
  EXPECT_TRUE(fs::exists(dir / "model.EQ4"));
  for (plat::int32 unit : {31, 32, 33, 34}) EXPECT_FALSE(plat::isOpen(unit)) << unit;
  EXPECT_FALSE(solution.isOpen());
  EXPECT_EQ(error(), "E--READ ERROR");
}

TEST_F(ExitFiles, AFileClosedAndKeptIsLeftAlone) {
  ExitFile saved(31, Kind::Output, ".EN4");
  create(saved, "env.EN4");
  saved.closeKept(err);
  EXPECT_FALSE(failed()) << error();
  EXPECT_FALSE(saved.isOpen());
  files::closeOnErrorExit({&saved}, err);
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(fs::exists(dir / "env.EN4"));
}

// A unit that went without the program's knowledge is not closed again.
TEST_F(ExitFiles, AUnitNoLongerOpenIsPassedOver) {
  ExitFile solution(31, Kind::Output, ".SL4");
  create(solution, "out.SL4");
  ASSERT_EQ(plat::closeUnit(31, false), 0);
  files::closeOnErrorExit({&solution}, err);
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(fs::exists(dir / "out.SL4"));
}

TEST_F(ExitFiles, TheTraceLineComesFirst) {
  ExitFile solution(31, Kind::Output, ".SL4");
  ExitFile old(32, Kind::Input);
  create(solution, "out.SL4");
  openInput(old, "old.LU4");
  err = "E--TYPE: 3";
  files::errorExitCleanup("DRUMO ", dialogue::Flow::Own, {&solution, &old}, err);
  EXPECT_EQ(shown(), ownTrace("DRUMO", "E--TYPE: 3") + "Incomplete .SL4 file deleted.\n");

  ExitFile print(33, Kind::Output, ".TA5");
  err = "";
  create(print, "out.TA5");
  files::errorExitCleanup("TALVIX", dialogue::Flow::PassedOn, {&print}, err);
  EXPECT_EQ(shown(), passTrace("TALVIX") + "Incomplete .TA5 file deleted.\n");
}

// The "Incomplete" line tells only of a file that is gone: a deletion that
// fails (the name has become a folder), or a rewind that fails (the
// descriptor closed behind the unit's back), leaves CLSEQ's lines alone.
TEST_F(ExitFiles, OnlyAFileThatIsGoneIsToldDeleted) {
  ExitFile solution(31, Kind::Output, ".SL4");
  ExitFile print(32, Kind::Output, ".TA5");
  ExitFile saved(33, Kind::Output, ".LU4");
  create(solution, "out.SL4");
  create(print, "out.TA5");
  create(saved, "lu.LU4");
  fs::remove(dir / "out.SL4");
  fs::create_directory(dir / "out.SL4");
  ASSERT_EQ(::close(testsupport::descriptorOf(dir / "out.TA5")), 0);
  err = "E--READ ERROR";
  files::closeOnErrorExit({&solution, &print, &saved}, err);

  const auto clseqFailed = [](std::string_view what, plat::int32 unit, int status, std::string_view text) {
    const auto number = [](int n) {
      const std::string digits = std::to_string(n);
      return std::string(12 - digits.size(), ' ') + digits;
    };
    return " Error " + std::string(what) + " unit: " + number(unit) + " in CLSEQ \n     (IOSTAT value is: " +
           number(status) + ".)\n" + ownTrace("CLSEQ", text);
  };
  EXPECT_EQ(shown(), clseqFailed("closing", 31, EISDIR, "EE - Error closing unit.") +
                         clseqFailed("rewinding", 32, EBADF, "EE - Error rewinding unit") +
                         "Incomplete .LU4 file deleted.\n");
  EXPECT_TRUE(fs::is_directory(dir / "out.SL4"));
  EXPECT_TRUE(fs::exists(dir / "out.TA5"));
  EXPECT_FALSE(fs::exists(dir / "lu.LU4"));
  EXPECT_TRUE(plat::isMarkedIncomplete(31));
  EXPECT_TRUE(plat::isMarkedIncomplete(32));

  // the units freed: the folder removed, the file deleted by its name
  fs::remove(dir / "out.SL4");
  EXPECT_EQ(plat::closeUnit(31, true), 0);
  EXPECT_EQ(plat::closeUnit(32, true), EBADF);
  EXPECT_EQ(plat::closeUnit(32, true), 0);
  EXPECT_FALSE(fs::exists(dir / "out.TA5"));
}

// An output file open when the run ends through a deliberate stop goes too.
TEST_F(ExitFiles, ADeliberateStopDeletesOpenOutputFiles) {
  EXPECT_EXIT(
      {
        ExitFile solution(31, Kind::Output, ".SL4");
        ExitFile equations(32, Kind::Input);
        create(solution, "out.SL4");
        openInput(equations, "model.EQ4");
        plat::fatal("a deliberate stop");
      },
      ::testing::ExitedWithCode(4), "a deliberate stop");
  EXPECT_FALSE(fs::exists(dir / "out.SL4"));
  EXPECT_TRUE(fs::exists(dir / "model.EQ4"));
}

}  // namespace
