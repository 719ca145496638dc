// The checks and error reports shared by the routines that fill the fields
// of a table line (PRCH, PRIG, PRRM, RTOCH).
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "printout/printout.hpp"

namespace talvix::fields {

// A misused field routine: " ??error in " + name, one free-form line per
// item (its text and its value), and "E--TYPE: 1"; the routine then leaves
// with its own trace line.
void fieldError(std::string_view name,
                std::initializer_list<std::pair<std::string_view, int32>> items, TextRef errval);

// The checks of a group of fields against the table line: the group must
// end within outchar, and the number of fields and the spacing must not be
// negative. todo names the number of fields in the report (" TODO = " or
// " COLTODO = "). The first failed check is reported as fieldError.
void checkGroup(std::string_view name, std::string_view todo, int32 nfields, int32 totwidth,
               int32 lspace, TextRef outchar, int32 outstart, TextRef errval);

// The checks of PRCH and PRIG, in order: first <= dim, the item of
// itemWidth columns (named itemText in the report) after lspace columns
// within a field, then checkGroup.
void checkItems(std::string_view name, int32 dim, int32 first, std::string_view itemText,
              int32 itemWidth, int32 nfields, int32 totwidth, int32 lspace, TextRef outchar,
              int32 outstart, TextRef errval);

// The first column of field i (from 1) of a group.
inline int32 fieldStart(int32 outstart, int32 i, int32 totwidth, int32 lspace) {
  return outstart + (i - 1) * totwidth + lspace;
}

}  // namespace talvix::fields
