// One-letter answers and file names read from the terminal. The caller
// prints the question; these print only their echo and complaints, and
// re-read without repeating the question (at most 5 unexpected answers per
// call).
#pragma once

#include <string_view>

#include "dialogue/errors.hpp"

namespace dialogue {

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
