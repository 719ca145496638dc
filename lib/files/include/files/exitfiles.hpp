// The files that a main program's error exit must handle: each is open from
// the moment the program opens it until it closes it; on the error exit an
// open input file is closed and kept, an open output file closed and deleted
// (with " Incomplete " + suffix + " file deleted." when it has a suffix to
// report and is gone, silently otherwise). An output file is also deleted
// when the run ends through a deliberate status-4 stop or a signal
// (plat::openNew).
#pragma once

#include <initializer_list>
#include <string_view>

#include "dialogue/flow.hpp"
#include "files/records.hpp"

namespace files {

class ExitFile {
 public:
  enum class Kind { Input, Output };
  // suffix: reported when an output file is deleted; blank for none.
  ExitFile(int32 unit, Kind kind, std::string_view suffix = "") : unit_(unit), kind_(kind), suffix_(suffix) {}

  // The program has opened the file on its unit.
  void opened() { open_ = true; }
  // The program has closed the file (or is about to close it for good).
  void closed() { open_ = false; }
  // Closes the file with CLSEQ and "keep"; the flag is cleared only when the
  // close succeeded, so that a file whose close failed is still handled by
  // the error exit.
  void closeKept(TextRef errval);
  bool isOpen() const { return open_; }
  int32 unit() const { return unit_; }
  void setSuffix(std::string_view suffix) { suffix_ = suffix; }
  std::string_view suffix() const { return plat::trimRight(suffix_.view()); }

  // The error exit's step for this file, when it is open: CLSEQ keeping or
  // deleting it, then the "Incomplete" line of a deleted file with a suffix
  // (none when the deletion failed and the file is still there).
  // Failures of CLSEQ are reported by it and do not stop the caller.
  void closeOnErrorExit(TextRef errval);

 private:
  int32 unit_;
  Kind kind_;
  plat::Text<4> suffix_;
  bool open_ = false;
};

// The error exit's clean-up: each file in the order given.
void closeOnErrorExit(std::initializer_list<ExitFile*> files, TextRef errval);

// A main program's error exit: its trace line (name, 6 characters) for how
// its steps ended (dialogue::leave), then the clean-up of the files in the
// order given.
void errorExitCleanup(std::string_view name, dialogue::Flow how,
                      std::initializer_list<ExitFile*> files, TextRef errval);

}  // namespace files
