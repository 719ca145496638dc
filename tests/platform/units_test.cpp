#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/platform.hpp"
#include "scenario.hpp"

namespace {

namespace fs = std::filesystem;

class Units : public ::testing::Test {
 protected:
  void SetUp() override { dir = testsupport::makeScratchDir(); }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const char* name) { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(Units, BytesWrittenAreReadBackAfterARewind) {
  ASSERT_EQ(plat::openNew(40, path("f"), plat::Form::Unformatted), 0);
  EXPECT_TRUE(plat::isOpen(40));
  const unsigned char bytes[] = {0xfc, 0x00, 0xfe};
  plat::putBytes(40, bytes, 3);
  EXPECT_EQ(plat::rewindUnit(40), 0);
  EXPECT_EQ(plat::getByte(40), 0xfc);
  EXPECT_EQ(plat::getByte(40), 0x00);
  // reading then writing continues at the current position
  plat::putBytes(40, bytes, 1);
  EXPECT_EQ(plat::getByte(40), plat::END_OF_FILE);
  plat::unitMark(40) = 7;
  EXPECT_EQ(plat::unitMark(40), 7);
  EXPECT_EQ(plat::closeUnit(40, false), 0);
  EXPECT_FALSE(plat::isOpen(40));
  EXPECT_EQ(fs::file_size(path("f")), 3u);
}

TEST_F(Units, OpeningFailuresAreStatusesNotErrors) {
  EXPECT_GT(plat::openOld(41, path("missing"), plat::Form::Unformatted), 0);
  EXPECT_FALSE(plat::isOpen(41));
  EXPECT_GT(plat::openOld(41, dir.string(), plat::Form::Unformatted), 0);  // a directory
  EXPECT_GT(plat::openNew(41, path("no/such/dir/f"), plat::Form::Formatted), 0);
  EXPECT_GT(plat::openOld(41, "", plat::Form::Formatted), 0);
  EXPECT_FALSE(plat::isOpen(41));
}

TEST_F(Units, CloseCanDelete) {
  ASSERT_EQ(plat::openNew(42, path("new"), plat::Form::Formatted), 0);
  EXPECT_EQ(plat::getByte(42), plat::END_OF_FILE);
  EXPECT_EQ(plat::closeUnit(42, true), 0);
  EXPECT_FALSE(fs::exists(path("new")));
  EXPECT_FALSE(plat::isOpen(42));
}

// A new file is created only where nothing stands, never through a link;
// what may stand there is removed first, the link itself and not its target.
TEST_F(Units, NewFilesReplaceNamesNotWhatTheyPointTo) {
  std::ofstream(path("old")) << "content";
  fs::create_symlink(path("target"), path("dangling"));
  std::ofstream(path("kept")) << "kept";
  fs::create_symlink(path("kept"), path("link"));
  fs::create_directory(path("folder"));
  EXPECT_EQ(plat::openNew(42, path("old"), plat::Form::Formatted), EEXIST);
  EXPECT_GT(plat::openNew(42, path("dangling"), plat::Form::Formatted), 0);
  EXPECT_FALSE(fs::exists(path("target")));
  EXPECT_EQ(plat::openNew(42, path("folder"), plat::Form::Formatted), EISDIR);
  EXPECT_FALSE(plat::isOpen(42));

  EXPECT_TRUE(plat::removeExisting(path("old")));
  EXPECT_TRUE(plat::removeExisting(path("dangling")));
  EXPECT_TRUE(plat::removeExisting(path("link")));
  EXPECT_FALSE(plat::removeExisting(path("folder")));
  EXPECT_FALSE(plat::removeExisting(path("missing")));
  for (const char* gone : {"old", "dangling", "link"})
    EXPECT_EQ(fs::symlink_status(path(gone)).type(), fs::file_type::not_found) << gone;
  EXPECT_EQ(testsupport::readAll(path("kept")), "kept");
  EXPECT_TRUE(fs::is_directory(path("folder")));

  ASSERT_EQ(plat::openNew(42, path("dangling"), plat::Form::Formatted), 0);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("dangling"))));
  EXPECT_FALSE(fs::exists(path("target")));
  EXPECT_EQ(plat::closeUnit(42, false), 0);
}

// An old file is open for reading only: a write to it ends the run.
TEST_F(Units, OldFilesAreNeverWritten) {
  std::ofstream(path("input")) << "data";
  ASSERT_EQ(plat::openOld(45, path("input"), plat::Form::Unformatted), 0);
  EXPECT_EQ(plat::getByte(45), 'd');
  EXPECT_EXIT(plat::putBytes(45, "x", 1), ::testing::ExitedWithCode(4), "write failed on");
  EXPECT_EQ(plat::closeUnit(45, false), 0);
  EXPECT_EQ(testsupport::readAll(path("input")), "data");
}

TEST_F(Units, MisuseOfUnitsEndsTheRun) {
  EXPECT_EXIT(plat::getByte(43), ::testing::ExitedWithCode(4), "not open");
  EXPECT_EXIT(plat::openOld(0, path("x"), plat::Form::Formatted), ::testing::ExitedWithCode(4),
              "terminal");
  EXPECT_EXIT(
      {
        plat::openNew(44, path("y"), plat::Form::Formatted);
        plat::openNew(44, path("z"), plat::Form::Formatted);
      },
      ::testing::ExitedWithCode(4), "already open");
}

}  // namespace
