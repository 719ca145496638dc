// Listings of component sets: a whole set with its total, and the available
// components of one vector variable.
#pragma once

#include <string_view>

#include "dialogue/errors.hpp"

namespace dialogue {

using plat::Span1;
using plat::TextArray;

// Lists a set variable by variable, with its total, on unit (0 the
// terminal); variables taken in part get their component numbers compactly.
void WHICHC(int32 unit,                   // in: output unit, 0 the terminal
            int32 nvar,                   // in: number of vector variables
            TextArray names,              // in: their names (15 characters)
            Span1<const int32> len,       // in: their lengths
            Span1<const int32> cnt,       // in: PTRCOUNT of the set
            int32 listcap,                // in: capacity of list
            int32 nlist,                  // in: PTRNLIST (not used)
            Span1<const int32> list,      // in: PTRLIST of the set
            std::string_view kind,        // in: word for the set, printed whole
            int32 linelen,                // in: line length of the compact lists
            TextRef errval);

// Tells on the terminal which components of variable ivar are available.
void AVLC(std::string_view kind,          // in: word for the set, printed whole
          int32 nvar,                     // in: number of vector variables
          int32 ivar,                     // in: the variable
          TextArray names,                // in: names of the vector variables
          Span1<const int32> len,         // in: their lengths
          Span1<const int32> cnt,         // in: PTRCOUNT of the available set
          int32 listcap,                  // in: capacity of list
          int32 nlist,                    // in: PTRNLIST (not used)
          Span1<const int32> list,        // in: PTRLIST of the available set
          int32 pos,                      // in: the variable's list position
          int32 linelen,                  // in: line length of the compact list
          TextRef errval);

}  // namespace dialogue
