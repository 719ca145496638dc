// Component sets in record files (a block of the set's label holding the
// counts and the list as tagged integer headed arrays), the complement of a
// set, and the position map of one vector variable in a set.
//
// A component set is passed as PTRCOUNT (one count per vector variable),
// PTRNLIST (list entries used) and PTRLIST (component numbers of the
// variables taken in part, variable after variable, ascending within each).
#pragma once

#include <string_view>

#include "files/records.hpp"

namespace files {

using plat::Span1;

// Writes the set as a block at the file's current position.
void WRPTR(int32 unit,                  // in: open record file
           std::string_view label,      // in: block label (4 characters)
           std::string_view tag,        // in: record tag
           int32 budget,                // in: record budget of the arrays
           int32 nvar,                  // in: number of vector variables
           int32 cntcap,                // in: capacity of cnt
           Span1<const int32> cnt,      // in: PTRCOUNT
           int32 nlist,                 // in: PTRNLIST
           int32 listcap,               // in: capacity of list
           Span1<const int32> list,     // in: PTRLIST
           TextRef errval);

// Finds the block of the label and reads the set, checking it against the
// lengths of the vector variables; entries of a variable that do not rise
// are warned about, not refused.
void RPTRD(int32 unit,                  // in: open record file
           std::string_view label,      // in: block label
           int32 nvar,                  // in: number of vector variables
           Span1<const int32> len,      // in: their lengths
           Span1<int32> cnt,            // out: PTRCOUNT (at least nvar places)
           int32& nlist,                // out: PTRNLIST
           int32 listcap,               // in: capacity of list
           std::string_view capname,    // in: its name, shown when exceeded
           Span1<int32> list,           // out: PTRLIST
           std::string_view tag,        // in: expected record tag
           TextRef tagbuf,              // work: text of the tag's length
           TextRef errval);

// The position map of one variable of length len: entry c is the rank of
// component c among the variable's components in the set, 0 when not in it.
// For a variable taken in part the list position advances past its entries.
void CNTPOS(int32 len,                  // in: the variable's length L
            int32 n,                    // in: its count in the set, n <= L
            int32 listcap,              // in: capacity of list
            int32 nlist,                // in: PTRNLIST
            Span1<const int32> list,    // in: PTRLIST
            int32& pos,                 // in/out: the variable's list position
            Span1<int32> map,           // out: L entries
            TextRef errval);

// The complement of a set: every component of every variable not in it.
void OPPTR(int32 nvar,                  // in: number of vector variables
           Span1<const int32> len,      // in: their lengths
           Span1<const int32> cntIn,    // in: PTRCOUNT of the set
           int32 nlistIn,               // in: PTRNLIST of the set
           Span1<const int32> listIn,   // in: PTRLIST of the set
           int32 listcap,               // in: capacity of both lists
           int32 workcap,               // in: capacity of work
           Span1<int32> cntOut,         // out: PTRCOUNT of the complement
           int32& nlistOut,             // out: PTRNLIST of the complement
           Span1<int32> listOut,        // out: PTRLIST of the complement
           Span1<int32> work,           // work: one integer per component of a variable
           TextRef errval);

}  // namespace files
