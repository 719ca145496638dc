// The routines of the print-out program: reading the SOLUTION file, the
// PRINT file's head, details and environment report, the shocks listings,
// the descriptors of the result tables and the fields of table lines.
//
// Every routine takes the error value last (see dialogue/errors.hpp).
#pragma once

#include <string_view>

#include "printout/talvix.hpp"

namespace talvix {

using plat::Span1;
using plat::Span2;
using plat::TextArray;
using plat::TextRef;

// ---- the SOLUTION file

// Reads every descriptive block of an open SOLUTION file (MODL, VDSC, VARS,
// OREX, ORND, UVAL, SHCK with the shock values, CINA, and the retained sets
// that CINA announces) into old, showing the model identification, the
// description and U on the terminal. Capacities are TALVIX's own.
//   tag     expected record tag;  tagbuf  work text of its length
void RDTSL4(int32 unit, OldSolution& old, std::string_view tag, TextRef tagbuf, TextRef errval);

// Finds the block of label and reads and shows its lines of text.
void TYVB(int32 unit,              // in: open SOLUTION file
          int32 capacity,          // in: capacity of lines
          std::string_view label,  // in: block label ("VDSC")
          std::string_view tag,    // in: expected record tag
          TextRef tagbuf,          // work: text of the tag's length
          int32& nlines,           // out: lines read
          TextArray lines,         // out: the lines
          TextRef errval);

// The letters and the word of one set menu.
struct Menu {
  std::string_view letters;  // answer letters offered ("am1fsw")
  std::string_view tobe;     // what the components become ("printed")
};

// Empties old and chosen, reads the descriptive blocks (RDTSL4), decides or
// asks the kind of results, lets the user choose the columns and rows,
// checks the capacities and reads the chosen solution columns: individual
// columns into results (printed row by printed column), the cumulative
// column's chosen rows to the front of workColumn.
void RDSL4(int32 unit,                  // in: open SOLUTION file
           OldSolution& old,            // out: the descriptive blocks
           std::string_view ITBCHOICE,  // in: "it" ask the kind, "b" take both kinds
           Menu columnsMenu,            // in: menu of the individual columns
           Menu rowsMenu,               // in: menu of the individual rows
           Menu cumulativeMenu,         // in: menu of the cumulative rows
           Choices& chosen,             // out: kind, chosen sets and their sizes
           Span2<float> results,        // out: MMAXNROW x MMAXNCOL
           Span1<float> workColumn,     // out: MMAXAVAILENDOG values
           Span1<int32> flags,          // work: MMAXAVAILENDOG selector flags
           Span1<int32> work,           // work: MMAXLENVECT integers
           int32 linewidth,             // in: line width of the menus
           TextRef errval);

// Reads forward to the column key record of (variable, component), passing
// over variable records and the solution columns before it; (0, 0) is the
// cumulative column. The file then stands at the column's headed array.
void POSVC(int32 unit, int32 variable, int32 component, std::string_view tag, TextRef tagbuf,
           TextRef errval);

// Skips narrays tagged headed arrays, checking only their record heads.
void SKARB(int32 unit, int32 narrays, std::string_view tag, TextRef tagbuf, TextRef errval);

// ---- the PRINT file

// Creates a text file (OPSEQT, with the advice and the count of unexpected
// answers) and writes the account of its creation at its head. opened false:
// nothing was created and the caller asks again.
void OPPRCR(int32 unit, std::string_view name, std::string_view filkind, bool& opened,
            int32& nunexp, int32 maxunx, TextRef errval);

// The details of the old solution on unit (0: the terminal).
void TY1SL4(int32 unit,                       // in: output unit
            std::string_view solutionName,    // in: full name of the SOLUTION file
            std::string_view modelName,       // in: 8 characters
            int32 version,                    // in
            std::string_view identifier,      // in: 60 characters
            int32 capdesc,                    // in: capacity of description lines
            int32 ndesc,                      // in: number of description lines
            TextArray description,            // in: 79 characters each
            float U,                          // in
            std::string_view individualFlag,  // in: "y" available
            std::string_view cumulativeFlag,  // in: "y" available
            TextRef errval);

// The economic environment on unit (0: the terminal): the exogenous,
// endogenous and shocked components, every shock, the retained components.
void TY2SL4(int32 unit,                                // in: output unit
            int32 nvar,                                // in: number of vector variables
            TextArray names,                           // in: their names
            Span1<const int32> lengths,                // in: their lengths
            int32 listcap,                             // in: list capacity of the sets
            std::string_view individualFlag,           // in: "y" available
            std::string_view cumulativeFlag,           // in: "y" available
            const ComponentSet& exogenous,             // in
            const ComponentSet& endogenous,            // in
            const ComponentSet& shocked,               // in
            int32 nshock,                              // in: number of shock values
            Span1<const float> shocks,                 // in: the shock values
            const ComponentSet& individualExogenous,   // in
            const ComponentSet& individualEndogenous,  // in
            const ComponentSet& cumulativeEndogenous,  // in
            int32 linewidth,                           // in: of the set listings
            TextRef errval);

// Lists the shocks of the relevant components (a subset of the shocked
// set), variable by variable, folding runs of equal shocks, with a page
// break when the line count passes pagelen.
void PRSHCK(int32 unit,                    // in: output unit (0: the terminal)
            int32 pagebreak,               // in: > 0 open with a form feed
            std::string_view heading,      // in: heading text
            std::string_view endtext,      // in: text after the listing
            int32 nvar,                    // in: number of vector variables
            TextArray names,               // in: their names (15 characters)
            Span1<const int32> lengths,    // in: their lengths
            const ComponentSet& shocked,   // in: the shocked set
            int32 listcap,                 // in: capacity of both lists
            const ComponentSet& relevant,  // in: the components listed
            int32 nshock,                  // in: number of shock values
            Span1<const float> shocks,     // in: one per shocked component
            int32 pagelen,                 // in: page length
            TextRef errval);

// Counts one line of a listing; past the page length starts a new page
// whose continuation heading is heading, and the count starts again.
void NEWPGE(int32 unit, int32& linecount, int32 pagelen, std::string_view heading, TextRef errval);

// The character code of a key: "ff" (any case) is the form feed, 12.
void QBBNF1(std::string_view key, int32& code, TextRef errval);

// Row or column descriptors of a component set, in its order: each
// component's variable label (the name cut or padded to the labels'
// length), variable number and component number.
void FILLC(int32 nvar,                  // in: number of vector variables
           Span1<const int32> lengths,  // in: their lengths
           TextArray names,             // in: their names
           const ComponentSet& set,     // in
           int32 listcap,               // in: capacity of set's list
           int32 desccap,               // in: capacity of the descriptors
           int32& ndesc,                // out: number of descriptors
           TextArray labels,            // out: labels
           Span1<int32> variables,      // out: variable numbers
           Span1<int32> components,     // out: component numbers
           TextRef errval);

// The shock of every printed column, found in the shock values by its
// place among the shocked components.
void FILLSH(int32 nvar,                   // in: number of vector variables
            Span1<const int32> lengths,   // in: their lengths
            const ComponentSet& printed,  // in: printed columns
            int32 listcap,                // in: capacity of the lists
            const ComponentSet& shocked,  // in: shocked set
            int32 shockcap,               // in: capacity of shocks
            int32 nshock,                 // in: number of shock values
            Span1<const float> shocks,    // in: the shock values
            int32 desccap,                // in: capacity of columnShocks
            int32& nfound,                // out: shocks found
            Span1<float> columnShocks,    // out: one per printed column
            TextRef errval);

// Writes the line for a run of skipped rows: the label of row index, then
// "NEXT " + runcount + "  COMPONENT(S) ARE IDENTICAL TO " + the component
// of the last row printed (lastcomp - runcount).
void QBSAME(int32 unit,        // in: output unit
            TextRef line,      // work: the table line
            int32 labelcap,    // in: capacity of labels
            TextArray labels,  // in: row labels
            int32 index,       // in: the last skipped row
            int32 labelfield,  // in: width of the label field
            int32 labellen,    // in: characters of the label written
            int32 labelspace,  // in: blanks before the label
            int32 compfield,   // in: width of the component field
            int32 gap,         // in: blanks before "NEXT "
            int32 lastcomp,    // in: component of the last skipped row
            int32 runcount,    // in: rows skipped
            int32 numwidth,    // in: width of both numbers
            TextRef errval);

// ---- fields of a table line
//
// A group of nfields fields of totwidth columns each starts at column
// outstart of outchar; in field i, lspace columns are passed over and the
// item is written in the columns after them.

// The first min(writelen, label length) characters of labels(first ..).
void PRCH(int32 dim, TextArray labels, int32 first, int32 nfields, int32 totwidth, int32 writelen,
          int32 lspace, TextRef outchar, int32 outstart, TextRef errval);

// The integers values(first ..) right-aligned in iw columns (ITOCH).
void PRIG(int32 dim, Span1<const int32> values, int32 first, int32 nfields, int32 totwidth,
          int32 iw, int32 lspace, TextRef outchar, int32 outstart, TextRef errval);

// The reals of one row of a nrows x ncols array, columns firstcol .. on,
// each by RTOCH with id decimals in id + iwminusid columns.
void PRRM(int32 nrows, int32 ncols, Span2<const float> array, int32 row, int32 firstcol,
          int32 coltodo, int32 totwidth, int32 id, int32 iwminusid, int32 lspace, TextRef outchar,
          int32 outstart, TextRef errval);

// X with NDEC decimals in the text out (length L >= NDEC + 3): the integer
// part right-aligned in columns 1 .. L - NDEC - 2, the point, the decimals,
// column L blank; rounded by adding half a unit of the last decimal in
// single precision. An exact zero ends with "*"; a number that does not fit
// gives its sign and asterisks.
void RTOCH(float X, int32 NDEC, TextRef out, TextRef errval);

}  // namespace talvix
