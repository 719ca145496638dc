/*
 * Checks the life of a numbered unit: opening a new or an old file on it, reading and writing at
 * its position, and closing it with the file kept or deleted. A file that cannot be opened gives a
 * positive status, an errno value where the tests name one, and leaves the unit closed. Misuse of
 * a unit ends the process with status 4 instead, so those calls stand in EXPECT_EXIT, which runs
 * them in a child process and leaves the units of the test process as they were.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/platform.hpp"
#include "scenario.hpp"

namespace {

namespace fs = std::filesystem;

// Googletest builds a new fixture for each test, so no two tests share a directory, and TearDown
// removes it even when an ASSERT has left the test early.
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
  // The position was 2 after two reads, so the one byte written replaced the 0xfe and moved it to
  // 3, the end of the file. That is why the size below is still 3 and not 4.
  EXPECT_EQ(plat::getByte(40), plat::END_OF_FILE);
  plat::unitMark(40) = 7;
  EXPECT_EQ(plat::unitMark(40), 7);
  EXPECT_EQ(plat::closeUnit(40, false), 0);
  EXPECT_FALSE(plat::isOpen(40));
  EXPECT_EQ(fs::file_size(path("f")), 3u);
}

TEST_F(Units, OpeningFailuresAreStatusesNotErrors) {
  // Unit 41 serves every attempt, which works only because a failed open leaves it free.
  EXPECT_GT(plat::openOld(41, path("missing"), plat::Form::Unformatted), 0);
  EXPECT_FALSE(plat::isOpen(41));
  EXPECT_GT(plat::openOld(41, dir.string(), plat::Form::Unformatted), 0);  // a directory
  EXPECT_GT(plat::openNew(41, path("no/such/dir/f"), plat::Form::Formatted), 0);
  EXPECT_GT(plat::openOld(41, "", plat::Form::Formatted), 0);
  EXPECT_FALSE(plat::isOpen(41));
}

// Only a regular file, or a link to one, opens as an old file; anything else
// at the name is refused at once, as a folder is, and left as it was.
TEST_F(Units, OldFilesAreRegularFilesOrLinksToThem) {
  std::ofstream(path("plain")) << "content";
  fs::create_symlink("plain", path("to plain"));
  // Opening a FIFO for reading normally waits until a writer appears, and none ever does here, so
  // openOld has to refuse it without waiting.
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string socketPath = path("socket");
  // Strictly less, so that the zero-filled address keeps a zero byte after the copied path.
  ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
  socketPath.copy(addr.sun_path, socketPath.size());
  ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
  fs::create_symlink("/dev/null", path("to a device"));
  fs::create_symlink("fifo", path("to fifo"));

  struct Case {
    const char* name;
    int32_t status;
  };
  // Links are judged by what they lead to: the one to the plain file opens, those to the FIFO and
  // the device are refused. EISDIR is the status for every kind of non-regular file here, while a
  // missing name keeps its own ENOENT.
  const Case cases[] = {{"plain", 0},       {"to plain", 0},     {"fifo", EISDIR},       {"to fifo", EISDIR},
                        {"socket", EISDIR}, {"to a device", EISDIR}, {"missing", ENOENT}};
  alarm(10);  // a refusal that waits ends the test here
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::openOld(43, path(c.name), plat::Form::Unformatted), c.status);
    EXPECT_EQ(plat::isOpen(43), c.status == 0);
    if (plat::isOpen(43)) {
      EXPECT_EQ(plat::getByte(43), 'c');
      EXPECT_EQ(plat::closeUnit(43, false), 0);
    }
  }
  // An alarm left pending would end the process during a later test.
  alarm(0);
  close(sock);
  EXPECT_TRUE(fs::is_fifo(path("fifo")));
  // Closing a socket does not remove the name that bind created, so the name can still be checked
  // here.
  EXPECT_TRUE(fs::is_socket(path("socket")));
  EXPECT_TRUE(fs::is_symlink(path("to a device")));
}

TEST_F(Units, CloseCanDelete) {
  ASSERT_EQ(plat::openNew(42, path("new"), plat::Form::Formatted), 0);
  // A new file can be read as well as written; with nothing in it, the first read meets the end.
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
  // A plain creating open would follow the dangling link and create its target, so the target's
  // absence shows that the link was not followed.
  EXPECT_FALSE(fs::exists(path("target")));
  EXPECT_EQ(plat::openNew(42, path("folder"), plat::Form::Formatted), EISDIR);
  EXPECT_FALSE(plat::isOpen(42));

  EXPECT_TRUE(plat::removeExisting(path("old")));
  EXPECT_TRUE(plat::removeExisting(path("dangling")));
  EXPECT_TRUE(plat::removeExisting(path("link")));
  EXPECT_FALSE(plat::removeExisting(path("folder")));
  EXPECT_FALSE(plat::removeExisting(path("missing")));
  // symlink_status looks at the name itself. fs::exists follows links and would report the
  // dangling one as gone even if it still stood there.
  for (const char* gone : {"old", "dangling", "link"})
    EXPECT_EQ(fs::symlink_status(path(gone)).type(), fs::file_type::not_found) << gone;
  EXPECT_EQ(testsupport::readAll(path("kept")), "kept");
  EXPECT_TRUE(fs::is_directory(path("folder")));

  // The name that was refused above is free now, and what is created is a regular file at the name
  // itself.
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
  // The write ended only the child process, so unit 45 is still open here and has to be closed.
  EXPECT_EQ(plat::closeUnit(45, false), 0);
  EXPECT_EQ(testsupport::readAll(path("input")), "data");
}

TEST_F(Units, MisuseOfUnitsEndsTheRun) {
  EXPECT_EXIT(plat::getByte(43), ::testing::ExitedWithCode(4), "not open");
  // Unit 0 belongs to the terminal. No file "x" exists either, yet the call ends the run instead
  // of returning a status for the missing file.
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
