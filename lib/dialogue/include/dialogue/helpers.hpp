// Text and number helpers: letter case, comparison and search without regard
// to case, filling, sums, integers and digits as text.
#pragma once

#include <string_view>

#include "dialogue/errors.hpp"

namespace dialogue {

using plat::Span1;
using plat::TextArray;

// The character (length 1) with its letter case swapped.
void CHCS1(std::string_view ch, TextRef swapped, TextRef errval);
// Every character of text case-swapped into swapped (at least as long).
void CHCS(std::string_view text, TextRef swapped, TextRef errval);
// Equality of two texts of the same length, ignoring letter case.
void ICCHEQ(std::string_view first, std::string_view second, bool& same, TextRef errval);
// First entry of list(1..n) equal to name ignoring case: found "ok" and its
// position, or found "no" and position unchanged.
void ICFD(std::string_view name, int32 n, TextArray list, int32& position, TextRef found,
          TextRef errval);
// Fills text with the one character of fill.
void INITCH(TextRef text, std::string_view fill, TextRef errval);
// Sum of values(1..n); n below 1 is an error.
void INTTOT(int32 dim, int32 n, Span1<const int32> values, int32& total, TextRef errval);
// The integer right-aligned in field; overflow when it does not fit.
void ITOCH(int32 value, TextRef field, bool& overflow, TextRef errval);
// The character of a digit 0..9.
void DTOCH(int32 digit, TextRef ch, TextRef errval);

}  // namespace dialogue
