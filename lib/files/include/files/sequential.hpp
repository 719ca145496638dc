// Opening, closing and positioning sequential files: record files (see
// records.hpp) and text files, and the search for a block by its label.
#pragma once

#include <string_view>

#include "files/records.hpp"

namespace files {

// Opens a file on a unit.
//   unit    the unit number (must be free)
//   name    the file name, used as given (trailing blanks ignored)
//   status  "old" or "new", form "formatted" (text) or "unformatted"
//           (record file), each compared ignoring case, exact length
//   opened  out: whether the file is open; a file that cannot be opened
//           sets it false and is no error
// An old record file must begin with FCh or FDh (an empty one is given the
// header byte); a new one is created with FCh. An existing file of a new
// file's name is deleted first.
void OPSEQ(int32 unit, std::string_view name, std::string_view status, std::string_view form,
           bool& opened, TextRef errval);

// OPSEQ, and when the file cannot be opened, the advice to the user and one
// unexpected answer counted in nunexp (in/out) against maxunx.
void OPSEQT(int32 unit, std::string_view name, std::string_view status, std::string_view form,
            bool& opened, int32& nunexp, int32 maxunx, TextRef errval);

// Rewinds and closes a unit, keeping or deleting the file (status "keep" or
// "delete", ignoring case, exact length). A pending "E" in errval survives a
// successful close.
void CLSEQ(int32 unit, std::string_view status, TextRef errval);

// Searches the open record file forward from its position for the header
// record holding label, once around from the start at the end of the file,
// and leaves it just after that record.
//   buffer  work text of the label's length, receives each record's first bytes
void POSFIL(int32 unit, std::string_view label, TextRef buffer, TextRef errval);

}  // namespace files
