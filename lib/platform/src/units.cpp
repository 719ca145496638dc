// The unit table and byte-level sequential file access.
#include "platform/units.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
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
  std::FILE* f = nullptr;
  std::string name;
  Form form = Form::Unformatted;
  int32 mark = 0;
  bool writing = false;  // last access was a write
  int32 status = 0;      // of the last failed read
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

// A stream opened for update must be repositioned between reads and writes.
void switchTo(OpenFile& e, bool writing) {
  if (e.writing != writing) {
    if (std::fseek(e.f, 0, SEEK_CUR) != 0) fatal("cannot reposition " + e.name);
    e.writing = writing;
  }
}

int32 attach(int32 unit, std::string_view name, Form form, std::FILE* f) {
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return EISDIR;
  }
  table()[unit] = OpenFile{f, std::string(name), form, 0, false, 0, -1};
  return 0;
}

}  // namespace

int32 openOld(int32 unit, std::string_view name, Form form) {
  checkUnitNumber(unit);
  if (name.empty()) return ENOENT;
  const std::string path(name);
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (f == nullptr && (errno == EACCES || errno == EROFS)) f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return errnoStatus();
  return attach(unit, name, form, f);
}

int32 openNew(int32 unit, std::string_view name, Form form) {
  checkUnitNumber(unit);
  if (name.empty()) return ENOENT;
  const std::string path(name);
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "w+b");
  if (f == nullptr) return errnoStatus();
  return attach(unit, name, form, f);
}

bool isOpen(int32 unit) { return table().count(unit) != 0; }

Form unitForm(int32 unit) { return entry(unit).form; }

int32 closeUnit(int32 unit, bool remove) {
  OpenFile& e = entry(unit);
  const std::string name = e.name;
  errno = 0;
  const int rc = std::fclose(e.f);
  // a file that could not be closed stays marked incomplete
  if (rc == 0) releaseSlot(e);
  forget(unit);
  table().erase(unit);
  if (rc != 0) return errnoStatus();
  if (remove && std::remove(name.c_str()) != 0) return errnoStatus();
  return 0;
}

int32 rewindUnit(int32 unit) {
  OpenFile& e = entry(unit);
  errno = 0;
  if (std::fflush(e.f) != 0 || std::fseek(e.f, 0, SEEK_SET) != 0) return errnoStatus();
  std::clearerr(e.f);
  e.writing = false;
  return 0;
}

int32 getByte(int32 unit) { return ByteReader(unit).next(); }

int32 readStatus(int32 unit) { return entry(unit).status; }

ByteReader::ByteReader(int32 unit) : unit_(unit) {
  OpenFile& e = entry(unit);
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
  OpenFile& e = entry(unit);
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
    const std::string name = table().begin()->second.name;
    if (closeUnit(unit, false) != 0) fatal("closing " + name + " failed");
  }
}

void markIncomplete(int32 unit, bool incomplete) {
  OpenFile& e = entry(unit);
  if (!incomplete) {
    releaseSlot(e);
  } else if (e.slot < 0) {
    e.slot = takeSlot(e.name);
  }
}

void abandonUnits() {
  for (auto& [unit, e] : table()) std::fclose(e.f);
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
