// The verbal description of a simulation, typed at the terminal.
#pragma once

#include <string_view>

#include "files/headed.hpp"

namespace files {

// Reads the description from the terminal: at most maxlines lines, each cut
// or blank-padded to the length of lines' texts, ended by a line beginning
// with the terminator (any letter case), which is not taken.
//   nlines  out: lines taken
//   lines   out: the lines (at least maxlines places)
//   unused  not used
void VBDSC(int32 maxlines, std::string_view terminator, int32& nlines, TextArray lines,
           TextRef unused, TextRef errval);

}  // namespace files
