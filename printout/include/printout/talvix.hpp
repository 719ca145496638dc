// TALVIX, the print-out program: its capacities, its working data and its
// main program.
#pragma once

#include <string_view>

#include "files/exitfiles.hpp"
#include "files/filenames.hpp"
#include "files/layouts.hpp"
#include "files/model.hpp"
#include "platform/platform.hpp"

namespace talvix {

using plat::Array1;
using plat::int32;
using plat::Text;

inline constexpr std::string_view IDENT = "<TALVIX  Version 2.51(PC2)    June 1990>";

// Capacities.
inline constexpr int32 MMAXTOTVECTNAME = 75;   // vector variables
inline constexpr int32 MMAXLENVECT = 164;      // components of one vector variable
inline constexpr int32 MMAXLIST = 101;         // list entries of one component set
inline constexpr int32 MMAXSHOCK = 101;        // shocked components and shock values
inline constexpr int32 MMDESC = 20;            // description lines
inline constexpr int32 MMAXAVAILENDOG = 1474;  // values of one solution column as read
inline constexpr int32 MMAXNROW = 1474;        // printed rows
inline constexpr int32 MMAXNCOL = 25;          // printed columns, TOTALS included

// Other fixed values.
inline constexpr int32 SOLUTION_UNIT = 10;
inline constexpr int32 PRINT_UNIT = 11;
inline constexpr int32 NAME_LENGTH = 58;       // legal characters of a typed file name
inline constexpr int32 FULL_NAME_LENGTH = 62;  // a name with its suffix
inline constexpr int32 HEADING_LENGTH = 60;
inline constexpr int32 MAX_DECIMALS = 6;
inline constexpr int32 MAX_UNEXPECTED = 10;
inline constexpr int32 LINE_WIDTH = 80;  // of the set menus and listings
inline constexpr int32 DESC_LINE_LENGTH = files::layout::DESCRIPTION_LINE_LENGTH;
inline constexpr int32 ROW_LABEL_LENGTH = 10;
inline constexpr int32 COLUMN_LABEL_LENGTH = 8;

// A component set: per-variable counts, the list length and the list.
struct ComponentSet {
  Array1<int32, MMAXTOTVECTNAME> count;
  int32 nlist = 0;
  Array1<int32, MMAXLIST> list;
};

// What the descriptive blocks of a SOLUTION file hold.
struct OldSolution {
  files::ModelTable<MMAXTOTVECTNAME> model;
  int32 NUMDESC = 0;
  Array1<Text<DESC_LINE_LENGTH>, MMDESC> description;
  // the component sets, named by the labels of their blocks
  ComponentSet OREX, ORND, SHCK, INEX, INND, CMND;
  int32 nshock = 0;
  Array1<float, MMAXSHOCK> shocks;  // one per shocked component, in the order of SHCK
  Text<1> cumulativeFlag;           // "y" or "n" as stored
  Text<1> individualFlag;
  float U = 0.0f;
};

// The user's choices of what to print.
struct Choices {
  Text<1> kind;                 // "i" individual columns, "t" the cumulative column
  ComponentSet columns;         // out of INEX
  ComponentSet rows;            // out of INND
  ComponentSet cumulativeRows;  // out of CMND
  int32 ncolumns = 0;
  int32 nrows = 0;
  int32 ncumulativeRows = 0;
};

using TypedName = files::FileName<NAME_LENGTH>;

// The names of the files, as typed (without their suffixes).
struct FileNames {
  TypedName solution, print;
  files::FileName<FULL_NAME_LENGTH> full;  // the name being opened, with its suffix
};

// The files that the error exit must close: the SOLUTION file is kept, an
// incomplete PRINT file deleted.
struct OpenFiles {
  using Kind = files::ExitFile::Kind;
  files::ExitFile solution{SOLUTION_UNIT, Kind::Input};
  files::ExitFile print{PRINT_UNIT, Kind::Output, files::layout::PRINT_SUFFIX};
};

// The working data of one run, owned by the main program. Work arrays of a
// single step are locals of that step.
struct Run {
  Text<70> errval;
  int32 nunexp = 0;
  OpenFiles open;
  FileNames fileNames;

  OldSolution old;
  Choices chosen;
  Array1<float, MMAXNROW * MMAXNCOL> results;  // printed row r, printed column c

  // what the report prints
  ComponentSet printedColumns, printedRows;
  int32 ncolumns = 0;
  int32 nrows = 0;
  Array1<int32, MMAXNROW> rowVariable, rowComponent;
  Array1<Text<ROW_LABEL_LENGTH>, MMAXNROW> rowLabel;
  Array1<int32, MMAXNCOL> columnVariable, columnComponent;
  Array1<Text<COLUMN_LABEL_LENGTH>, MMAXNCOL> columnLabel;
  Array1<float, MMAXNCOL> columnShock;
  Text<HEADING_LENGTH> heading;
  int32 NDEC = 0;

  plat::Span2<float> table() { return {results.data(), MMAXNROW, MMAXNCOL}; }
};

// The whole run; returns the exit status.
int talvixMain();

}  // namespace talvix
