// The unit table and byte-level sequential file access.
#include "platform/units.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "emergency.hpp"
#include "platform/fatal.hpp"

namespace plat {

namespace {

struct OpenFile {
  std::FILE* f = nullptr;  // null once a close has failed
  std::string name;
  Form form = Form::Unformatted;
  int32 mark = 0;
  bool writing = false;  // last access was a write
  int32 status = 0;      // of the last failed read
  int32 closeStatus = 0; // of the failed close or deletion
  std::string failed;     // what failed then, and why
  int slot = -1;         // of its path among the files marked incomplete
};

std::map<int32, OpenFile>& table() {
  static std::map<int32, OpenFile> t;
  return t;
}

// The paths of the files marked incomplete, in fixed storage, so that a
// fault handler can delete them without allocating.
constexpr int MARK_SLOTS = 32;
struct MarkedPath {
  volatile std::sig_atomic_t used;
  char path[PATH_MAX];
};
MarkedPath marked[MARK_SLOTS];

int takeSlot(const std::string& name) {
  if (name.size() >= PATH_MAX) fatal("path too long to be marked incomplete: " + name);
  for (int k = 0; k < MARK_SLOTS; ++k) {
    if (marked[k].used != 0) continue;
    std::memcpy(marked[k].path, name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_release);
    marked[k].used = 1;
    return k;
  }
  fatal("more than " + std::to_string(MARK_SLOTS) + " files marked incomplete");
}

// The signals that end a run and delete the files marked incomplete, held
// back while a file is created and marked, so that none of them sees the
// file without its mark or the mark without its file.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int sig : {SIGINT, SIGHUP, SIGTERM, SIGQUIT}) sigaddset(&held, sig);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

void releaseSlot(OpenFile& e) {
  if (e.slot >= 0) marked[e.slot].used = 0;
  e.slot = -1;
}

int32 errnoStatus() { return errno > 0 ? static_cast<int32>(errno) : 1; }

void checkUnitNumber(int32 unit) {
  if (unit == 0 || unit == 5 || unit == 6) fatal("unit " + std::to_string(unit) + " is the terminal");
  if (table().count(unit) != 0) fatal("unit " + std::to_string(unit) + " is already open");
}

// The last unit looked up, since reads and writes come byte by byte; the
// map's nodes stay where they are until erased.
struct LastEntry {
  int32 unit = 0;
  OpenFile* file = nullptr;
};
LastEntry last;

void forget(int32 unit) {
  if (last.unit == unit) last = LastEntry{};
}

OpenFile& entry(int32 unit) {
  if (last.file != nullptr && last.unit == unit) return *last.file;
  auto it = table().find(unit);
  if (it == table().end()) fatal("unit " + std::to_string(unit) + " is not open");
  last = LastEntry{unit, &it->second};
  return it->second;
}

// The entry of a unit whose file is still reachable (its close has not
// failed), for reading and writing.
OpenFile& streamEntry(int32 unit) {
  OpenFile& e = entry(unit);
  if (e.f == nullptr) fatal("unit " + std::to_string(unit) + " is used after its close failed");
  return e;
}

// A stream opened for update must be repositioned between reads and writes.
void switchTo(OpenFile& e, bool writing) {
  if (e.writing != writing) {
    if (std::fseek(e.f, 0, SEEK_CUR) != 0) fatal("cannot reposition " + e.name);
    e.writing = writing;
  }
}

void attach(int32 unit, std::string_view name, Form form, std::FILE* f, int slot) {
  table()[unit] = OpenFile{f, std::string(name), form, 0, false, 0, 0, "", slot};
}

}  // namespace

int32 openOld(int32 unit, std::string_view name, Form form) {
  checkUnitNumber(unit);
  if (name.empty()) return ENOENT;
  const std::string path(name);
  // a FIFO, socket or device is refused before it is opened, and the open
  // does not wait in case one has taken the name meanwhile
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return EISDIR;
  errno = 0;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errnoStatus();
  const int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags == -1 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    return EISDIR;
  }
  std::FILE* f = fdopen(fd, "rb");
  if (f == nullptr) {
    const int32 failure = errnoStatus();
    close(fd);
    return failure;
  }
  attach(unit, name, form, f, -1);
  return 0;
}

bool removeExisting(std::string_view name) {
  if (name.empty()) return false;
  const std::string path(name);
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return false;
  if (!S_ISLNK(st.st_mode)) {
    if (!S_ISREG(st.st_mode)) return false;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
  }
  if (unlink(path.c_str()) != 0) fatal("cannot delete " + path + ": " + std::strerror(errno));
  return true;
}

int32 openNew(int32 unit, std::string_view name, Form form) {
  checkUnitNumber(unit);
  if (name.empty()) return ENOENT;
  const std::string path(name);
  // marked before its first byte, and never through a link or over a file
  const EndingSignalsHeld held;
  const int slot = takeSlot(path);
  errno = 0;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  std::FILE* f = fd >= 0 ? fdopen(fd, "w+b") : nullptr;
  if (f == nullptr) {
    const int32 failure = errnoStatus();
    struct stat at {};
    const bool folder = failure == EEXIST && lstat(path.c_str(), &at) == 0 && S_ISDIR(at.st_mode);
    const int32 st = folder ? EISDIR : failure;
    if (fd >= 0) {
      close(fd);
      unlink(path.c_str());
    }
    marked[slot].used = 0;
    return st;
  }
  attach(unit, name, form, f, slot);
  return 0;
}

bool isOpen(int32 unit) { return table().count(unit) != 0; }

bool isMarkedIncomplete(int32 unit) { return isOpen(unit) && entry(unit).slot >= 0; }

Form unitForm(int32 unit) { return entry(unit).form; }

int32 closeUnit(int32 unit, bool remove) {
  OpenFile& e = entry(unit);
  int32 st = 0;
  std::string failed;
  errno = 0;
  if (e.f != nullptr) {
    const int rc = std::fclose(e.f);
    e.f = nullptr;
    if (rc != 0) {
      st = errnoStatus();
      failed = "closing " + e.name + " failed: " + std::strerror(st);
    }
  } else if (!remove && e.slot >= 0) {
    st = e.closeStatus;  // a file still incomplete cannot be kept
    failed = e.failed;
  }
  // a file to be deleted goes by its name whatever its close said
  if (remove) {
    errno = 0;
    if (unlink(e.name.c_str()) == 0 || errno == ENOENT) {
      releaseSlot(e);
    } else {
      const int32 why = errnoStatus();
      if (st == 0) st = why;
      failed = "deleting " + e.name + " failed: " + std::strerror(why);
    }
  } else if (st == 0) {
    releaseSlot(e);
  }
  // a close that failed leaves the unit open, its file marked as before
  if (st != 0) {
    e.closeStatus = st;
    e.failed = failed;
    return st;
  }
  forget(unit);
  table().erase(unit);
  return 0;
}

int32 rewindUnit(int32 unit) {
  OpenFile& e = entry(unit);
  if (e.f == nullptr) return 0;  // its close failed: nothing left to position
  errno = 0;
  if (std::fflush(e.f) != 0 || std::fseek(e.f, 0, SEEK_SET) != 0) return errnoStatus();
  std::clearerr(e.f);
  e.writing = false;
  return 0;
}

int32 getByte(int32 unit) { return ByteReader(unit).next(); }

int32 readStatus(int32 unit) { return entry(unit).status; }

ByteReader::ByteReader(int32 unit) : unit_(unit) {
  OpenFile& e = streamEntry(unit);
  switchTo(e, false);
  stream_ = e.f;
}

// End of file or a failed read, told apart as getByte does.
int32 ByteReader::ended() {
  if (std::ferror(stream_) == 0) return END_OF_FILE;
  OpenFile& e = entry(unit_);
  e.status = errnoStatus();
  std::clearerr(stream_);
  return READ_FAILED;
}

void putBytes(int32 unit, const void* bytes, std::size_t count) {
  OpenFile& e = streamEntry(unit);
  switchTo(e, true);
  // written through at once, so that a failure shows here and no buffered
  // byte can be lost later
  errno = 0;
  if (std::fwrite(bytes, 1, count, e.f) != count || std::fflush(e.f) != 0)
    fatal("write failed on " + e.name + ": " + std::strerror(errno));
}

int32& unitMark(int32 unit) { return entry(unit).mark; }

void closeAllUnits() {
  while (!table().empty()) {
    const int32 unit = table().begin()->first;
    if (closeUnit(unit, false) != 0) {
      const std::string failed = table().begin()->second.failed;  // outlives the table
      fatal(failed);
    }
  }
}

void abandonUnits() {
  for (auto& [unit, e] : table())
    if (e.f != nullptr) std::fclose(e.f);
  last = LastEntry{};
  table().clear();
  emergencyUnlinkIncomplete();
}

void emergencyUnlinkIncomplete() noexcept {
  for (MarkedPath& m : marked) {
    if (m.used == 0) continue;
    unlink(m.path);
    m.used = 0;
  }
}

}  // namespace plat
