// The files of a main program's error exit: output files closed and deleted
// (with their "Incomplete" lines when they have a suffix), input files
// closed and kept, in the order given; the trace line before them; and an
// output file deleted by a deliberate stop.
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
  files::errorExitCleanup("DRUMO ", true, {&solution, &old}, err);
  EXPECT_EQ(shown(), ownTrace("DRUMO", "E--TYPE: 3") + "Incomplete .SL4 file deleted.\n");

  ExitFile print(33, Kind::Output, ".TA5");
  err = "";
  create(print, "out.TA5");
  files::errorExitCleanup("TALVIX", false, {&print}, err);
  EXPECT_EQ(shown(), passTrace("TALVIX") + "Incomplete .TA5 file deleted.\n");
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
