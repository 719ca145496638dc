// One-letter answers and file names read from the terminal. The caller
// prints the question; these print only their echo and complaints, and
// re-read without repeating the question (at most 5 unexpected answers per
// call).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "dialogue/errors.hpp"

namespace dialogue {

// Reads from the terminal with the stop at end of input: the read's status;
// at end of input also the stop lines and the error text (reportEndOfInput),
// after which the caller leaves as with an error of its own:
//   const plat::ReadStatus st = terminalLine(line, errval);
//   if (failed(errval)) return ownError(OWN, errval);
plat::ReadStatus terminalLine(std::string& line, TextRef errval);
plat::ReadStatus terminalLine(TextRef line, TextRef errval);
plat::ReadStatus terminalFree(std::initializer_list<plat::FreeTarget> targets, TextRef errval);
plat::ReadStatus terminalReals(plat::Span1<float> values, TextRef errval);

// The lines after an answer that could not be read or used: an empty line,
// "  ?Error reading input ", an empty line and
// "  PLEASE CHECK THE INPUT AND RE-ENTER".
void reportUnreadable();

// Reads a one-letter answer, one of the choices in either letter case; the
// answer is returned in the letter case of the choices.
void ANSCK(TextRef answer, std::string_view choices, TextRef errval);

// Reads a file name; length is the number of its leading legal characters
// (letters, digits, ".", "\", ":"), at most maxlen, possibly 0.
void LFNAM(TextRef name, int32& length, int32 maxlen, TextRef errval);

// Length of the leading run of legal file-name characters within the first
// min(name length, maxlen) characters. Never fails.
int32 NLFNAM(std::string_view name, int32 maxlen, TextRef errval);

}  // namespace dialogue
