// The creation information of a file: the block CREI of a record file (a
// header record, then one record of tag, program identification text and
// release text, 70 characters each) or the three lines "CREI", the
// identification text and the release text at the head of a text file; its
// readable account; and the opening of a named file with its report.
#pragma once

#include <string_view>

#include "files/sequential.hpp"

namespace files {

inline constexpr int32 CREATION_TEXT_LENGTH = 70;

// Opens a file (OPSEQT), announces it, and then shows an old file's creation
// information on the terminal or writes a new file's.
//   status, form  as for OPSEQ
//   filkind       kind word shown in the reports ("EQUATIONS", "SOLUTION", ...)
//   opened        out: whether the file is open
//   nunexp        in/out: count of unexpected answers, limit maxunx
// An old file is left after its creation information (at its start when it
// has none), a new one after the creation information written.
void OPNPCR(int32 unit, std::string_view name, std::string_view status, std::string_view form,
            std::string_view filkind, bool& opened, int32& nunexp, int32 maxunx, TextRef errval);

// Rewinds an open file and writes the account of its creation information to
// outunit (0: the terminal), or that it has none (the file is then rewound
// again). fm: first character "f"/"F" text file, "u"/"U" record file.
void RWCRE(int32 unit, int32 outunit, std::string_view fm, std::string_view filkind,
           TextRef errval);

// Writes the creation information with the program identification text kept
// by IPRCR at the current position of a new file (fm as for RWCRE).
void WRCRE(int32 unit, std::string_view fm, TextRef errval);

// Writes the readable account of a creation to outunit (0: the terminal).
void ECHCRE(int32 outunit, std::string_view filkind, std::string_view ident,
            std::string_view release, TextRef errval);

}  // namespace files
