// The menus with which a user chooses a component set out of the available
// components: the set-choice menu, the choice of whole variables by name and
// the choice variable by variable.
#pragma once

#include <string_view>

#include "dialogue/errors.hpp"

namespace dialogue {

using plat::Span1;
using plat::TextArray;

// Set-choice menu over the letters of globanschoice, drawn from "amn1fsw":
// all, macro variables, none, one or a few whole variables by name, some
// components variable by variable, or a reminder of the available set. One
// letter makes the choice without a question. At most 5 failed choices.
void CHSBST(std::string_view kind,          // in: word for the available set
            std::string_view tobe,          // in: what the chosen components become
            std::string_view globanschoice, // in: the letters offered, in order
            int32 nvar,                     // in: number of vector variables
            TextArray names,                // in: their names (15 characters)
            Span1<const int32> len,         // in: their lengths
            int32 listcap,                  // in: capacity of the lists (MMAXLIST)
            std::string_view capname,       // in: its name, "MMAXLIST"
            Span1<int32> availCnt,          // in/out: PTRCOUNT of the available set,
                                            //   marked during a choice by name
            int32 availNlist,               // in: PTRNLIST of the available set
            Span1<const int32> availList,   // in: PTRLIST of the available set
            Span1<int32> chosenCnt,         // out: PTRCOUNT of the chosen set
            int32& chosenNlist,             // out: PTRNLIST of the chosen set
            Span1<int32> chosenList,        // out: PTRLIST of the chosen set
            int32& nchosen,                 // out: number of components chosen
            int32 workcap,                  // in: capacity of work
            Span1<int32> work,              // work: one integer per component of a variable
            int32 linelen,                  // in: line length of the listings
            TextRef errval);

// Chooses one (mode 1) or a few (mode 0) whole vector variables by name;
// each brings all its available components. Status "no" after a rejected
// answer, which the menu counts and asks again; otherwise "ok".
void CHFEW(int32 nvar,                      // in: number of vector variables
           TextArray names,                 // in: their names (at most 80 characters)
           Span1<const int32> len,          // in: their lengths
           int32 listcap,                   // in: capacity of the lists
           Span1<int32> availCnt,           // in/out: PTRCOUNT of the available set,
                                            //   marked during the call
           int32 availNlist,                // in: PTRNLIST of the available set
           Span1<const int32> availList,    // in: PTRLIST of the available set
           Span1<int32> chosenCnt,          // out: PTRCOUNT of the chosen set
           int32& chosenNlist,              // out: PTRNLIST of the chosen set
           Span1<int32> chosenList,         // out: PTRLIST of the chosen set
           std::string_view kind,           // in: word for the available set
           std::string_view tobe,           // in: what the chosen components become
           int32 mode,                      // in: 1 one variable, 0 a few
           TextRef status,                  // out: "ok" or "no" (2 characters)
           TextRef errval);

// Asks variable by variable whether all, some or none of its available
// components are to be chosen, reading and checking the component numbers
// of "some". At most 10 unexpected answers.
void CHSOME(std::string_view kind,          // in: word for the available set
            std::string_view tobe,          // in: what the chosen components become
            int32 nvar,                     // in: number of vector variables
            TextArray names,                // in: their names (15 characters)
            Span1<const int32> len,         // in: their lengths
            Span1<const int32> availCnt,    // in: PTRCOUNT of the available set
            int32 availNlist,               // in: PTRNLIST of the available set
            Span1<const int32> availList,   // in: PTRLIST of the available set
            int32 listcap,                  // in: capacity of the lists (MMAXLIST)
            std::string_view capname,       // in: its name, "MMAXLIST"
            int32 workcap,                  // in: capacity of work
            int32 linelen,                  // in: line length (80)
            Span1<int32> chosenCnt,         // out: PTRCOUNT of the chosen set
            int32& chosenNlist,             // out: PTRNLIST of the chosen set
            Span1<int32> chosenList,        // out: PTRLIST of the chosen set
            Span1<int32> work,              // work: marks of one variable's components
            TextRef errval);

}  // namespace dialogue
