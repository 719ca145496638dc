// Component sets of the vector variables and the selector of a subset.
//
// A component set is passed as its three fields: PTRCOUNT (one count per
// vector variable: 0 none, the variable's length all, otherwise the number of
// its components listed), PTRNLIST (list entries used) and PTRLIST (component
// numbers of the variables taken in part, variable after variable, ascending
// within a variable). The arrays belong to the caller.
#pragma once

#include "dialogue/errors.hpp"

namespace dialogue {

using plat::Span1;

// Copies a set: the counts, the list length and list entries 1 .. nlistSrc.
void EQPTR(int32 nvar,                    // in: number of vector variables
           Span1<const int32> cntSrc,     // in: PTRCOUNT of the source
           int32 listcap,                 // in: capacity of both lists
           int32 nlistSrc,                // in: PTRNLIST of the source
           Span1<const int32> listSrc,    // in: PTRLIST of the source
           Span1<int32> cntDst,           // out: PTRCOUNT of the target
           int32& nlistDst,               // out: PTRNLIST of the target
           Span1<int32> listDst,          // out: PTRLIST of the target
           TextRef errval);

// Empties a set: every count 0, list length 0; the list entries stay.
void ZROPTR(int32 nvar, Span1<int32> cnt, int32& nlist, TextRef errval);

// Chooses every available macro variable (length 1, available count 1).
void MCPTR(int32 nvar,                    // in: number of vector variables
           Span1<const int32> len,        // in: lengths of the vector variables
           Span1<const int32> availCnt,   // in: PTRCOUNT of the available set
           Span1<int32> chosenCnt,        // out: PTRCOUNT of the chosen set
           int32& chosenNlist,            // out: PTRNLIST of the chosen set (0)
           int32& nchosen,                // out: number of components chosen
           TextRef errval);

// Marks a set during a choice: negates every positive count; nmarked is how
// many were negated.
void NEGC(int32 nvar, Span1<int32> cnt, int32& nmarked, TextRef errval);
// Removes the marks: makes every negative count positive.
void PLUSC(int32 nvar, Span1<int32> cnt, TextRef errval);

// Writes v into the flags of the components of one variable that a set
// holds: all L when c = L; those listed at list(pos+1 .. pos+c) when
// 0 < c < L, pos then advancing by c; none when c = 0.
void VLSET(int32 len,                     // in: the variable's length L
           int32 c,                       // in: the variable's count in the set
           int32 v,                       // in: the value to write
           int32 listcap,                 // in: capacity of list
           int32 nlist,                   // in: list length (not used)
           Span1<const int32> list,       // in: PTRLIST of the set
           int32& pos,                    // in/out: the variable's list position
           Span1<int32> flags,            // out: one flag per component
           TextRef errval);

// Builds the selector of a subset within a universe set: one flag per
// universe component, in variable and component order, 1 for a member of
// the subset. The subset must lie within the universe (not checked).
void SBSET(int32 nvar,                    // in: number of vector variables
           Span1<const int32> len,        // in: lengths of the vector variables
           Span1<const int32> ucnt,       // in: PTRCOUNT of the universe
           int32 listcap,                 // in: capacity of both lists
           int32 unlist,                  // in: PTRNLIST of the universe
           Span1<const int32> ulist,      // in: PTRLIST of the universe
           Span1<const int32> scnt,       // in: PTRCOUNT of the subset
           int32 snlist,                  // in: PTRNLIST of the subset
           Span1<const int32> slist,      // in: PTRLIST of the subset
           int32 flagcap,                 // in: capacity of flags
           int32 workcap,                 // in: capacity of work
           Span1<int32> flags,            // out: the selector's flags
           int32& usize,                  // out: components of the universe
           int32& ssize,                  // out: flags equal to 1
           Span1<int32> work,             // work: one integer per component of a variable
           TextRef errval);

}  // namespace dialogue
