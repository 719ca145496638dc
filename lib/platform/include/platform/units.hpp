// Sequential files on units: a table from unit numbers to open files, named
// by a path as typed. Record files are reached byte by byte (their framing
// belongs to the caller), text files line by line (see input.hpp and
// output.hpp). Failures of opening, rewinding and closing are returned as
// positive statuses. Every write goes to the file at once: a failed write
// ends the run where it happens (status 4). A file created new is output
// that is incomplete until it is closed and kept: a run that ends through a
// deliberate status-4 stop or a signal deletes it (see process.hpp).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "platform/int32.hpp"

namespace plat {

enum class Form { Formatted, Unformatted };

// Opens an existing regular file, or a link to one, for reading only; 0 or
// a positive status. Anything else at the name (a folder, FIFO, socket or
// device) is refused at once with EISDIR, never waited on. The unit must be
// free.
int32 openOld(int32 unit, std::string_view name, Form form);
// Deletes what stands under the name before a file of that name is
// created: a symbolic link (itself, never what it points to), or a regular
// file that can be opened for reading. True when something was deleted; a
// failed deletion ends the run (status 4).
bool removeExisting(std::string_view name);
// Creates a file for reading and writing, marked incomplete from before
// its creation; the name must not exist (not even as a link). 0 or a
// positive status.
int32 openNew(int32 unit, std::string_view name, Form form);
bool isOpen(int32 unit);
// The unit is open and its file is still marked incomplete: created new
// and neither kept nor deleted yet (a deletion that failed leaves it so).
bool isMarkedIncomplete(int32 unit);
Form unitForm(int32 unit);
// Closes, keeping or deleting the file; 0 or a positive status. A file to
// be deleted is deleted by its name whatever the close reported. When
// closing fails the unit stays open, with nothing more to read or write,
// and its file keeps its mark: a later close that deletes it frees the
// unit, one that keeps a file marked incomplete fails again.
int32 closeUnit(int32 unit, bool remove);
// Back to the first byte; 0 or a positive status. Nothing to do for a unit
// whose close failed.
int32 rewindUnit(int32 unit);

inline constexpr int32 END_OF_FILE = -1;
inline constexpr int32 READ_FAILED = -2;
// The next byte (0..255), END_OF_FILE or READ_FAILED.
int32 getByte(int32 unit);
// The positive status of the last failed read on the unit.
int32 readStatus(int32 unit);

// The bytes of an open unit read one after another, as getByte reads them,
// with the unit looked up once: for a run of reads with nothing else done
// on the unit meanwhile.
class ByteReader {
 public:
  explicit ByteReader(int32 unit);
  // The next byte (0..255), END_OF_FILE or READ_FAILED.
  int32 next() {
    const int c = getc_unlocked(stream_);
    return c != EOF ? c : ended();
  }

 private:
  int32 ended();
  std::FILE* stream_;
  int32 unit_;
};
void putBytes(int32 unit, const void* bytes, std::size_t count);

// A number kept with the open unit for the record layer (its framing kind).
int32& unitMark(int32 unit);

// Closes every open unit, keeping the files (at the end of a run); a close
// that fails, or an earlier deletion that failed, ends the run (status 4)
// with a diagnostic naming which and why, deleting the files still
// incomplete.
void closeAllUnits();

// Closes every open unit and deletes the files marked incomplete; for the
// end of a run that no operation checked. Reports nothing.
void abandonUnits();

}  // namespace plat
