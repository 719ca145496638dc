// Typed lists of component numbers read from the terminal, and integer lists
// printed compactly ("1 - 3, 5, 7, 8") to the terminal or a unit.
#pragma once

#include "dialogue/errors.hpp"

namespace dialogue {

using plat::Span1;

// Reads count numbers, typed as single numbers and ranges "M - N" separated
// by blanks or commas over as many lines as needed, into
// array(first .. first+count-1) in the order typed. A rejected line leaves
// status "no" (the numbers stored so far stay); otherwise status "ok".
void RDCMP(int32 dim,             // in: capacity of array
           Span1<int32> array,    // out: the numbers
           int32 count,           // in: how many numbers are wanted
           int32 first,           // in: position of the first number
           int32 linelen,         // in: characters of a line scanned (200 at most)
           TextRef status,        // out: "ok" or "no" (2 characters)
           TextRef errval);

// Prints list(offset+1 .. offset+n) compactly: runs of three or more
// consecutive numbers as "M - N", the others one by one, wrapped into lines
// of linelen characters (200 at most), on unit (0 for the terminal).
void PRCMP(int32 unit,                // in: output unit, 0 the terminal
           int32 dim,                 // in: capacity of list
           Span1<const int32> list,   // in: the numbers, 0 .. 999999
           int32 n,                   // in: how many to print
           int32 offset,              // in: entries before the first printed
           int32 linelen,             // in: line length, at least 19 to be useful
           TextRef errval);

}  // namespace dialogue
