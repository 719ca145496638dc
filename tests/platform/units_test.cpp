/*
 * Drives numbered file units through opening, byte transfer, rewinding and closing, each test in
 * its own scratch directory that is removed afterwards. Failures of the file system come back as
 * positive statuses, while wrong use of a unit number ends the process with status 4 and is
 * therefore tested in a child process.
 */
#include <gtest/gtest.h>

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
  // Two bytes were read, so the write replaced the third one, 0xfe; nothing follows it, and the
  // file is still three bytes long at the end.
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

TEST_F(Units, CloseCanDeleteAndNewTruncates) {
  std::ofstream(path("old")) << "content";
  ASSERT_EQ(plat::openNew(42, path("old"), plat::Form::Formatted), 0);
  // The old content is gone as soon as the unit is open, so the first read already meets the end.
  EXPECT_EQ(plat::getByte(42), plat::END_OF_FILE);
  EXPECT_EQ(plat::closeUnit(42, true), 0);
  EXPECT_FALSE(fs::exists(path("old")));
}

TEST_F(Units, MisuseOfUnitsEndsTheRun) {
  EXPECT_EXIT(plat::getByte(43), ::testing::ExitedWithCode(4), "not open");
  EXPECT_EXIT(plat::openOld(0, path("x"), plat::Form::Formatted), ::testing::ExitedWithCode(4),
              "terminal");
  // The unit number decides, not the name: a second file on unit 44 is refused.
  EXPECT_EXIT(
      {
        plat::openNew(44, path("y"), plat::Form::Formatted);
        plat::openNew(44, path("z"), plat::Form::Formatted);
      },
      ::testing::ExitedWithCode(4), "already open");
}

}  // namespace
