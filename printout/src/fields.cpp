// The checks and error reports shared by the field routines; a failure is
// reported and leaves the error text, the routine then prints its trace line.
#include "fields.hpp"

#include <cstdint>

#include "dialogue/errors.hpp"

namespace talvix::fields {

void fieldError(std::string_view name,
                std::initializer_list<std::pair<std::string_view, int32>> items, TextRef errval) {
  plat::outFree(" ??error in ", name);
  for (const auto& [text, value] : items) plat::outFree(text, value);
  errval.assign("E--TYPE: 1");
}

void checkGroup(std::string_view name, std::string_view todo, int32 nfields, int32 totwidth,
               int32 lspace, TextRef outchar, int32 outstart, TextRef errval) {
  const std::int64_t end =
      static_cast<std::int64_t>(nfields) * totwidth + static_cast<std::int64_t>(outstart) - 1;
  if (end > outchar.len()) {
    return fieldError(name,
                      {{" OUTSTART = ", outstart},
                       {todo, nfields},
                       {" TOTWIDTH = ", totwidth},
                       {" LEN(OUTCHAR)) = ", outchar.len()}},
                      errval);
  }
  if (nfields < 0 || lspace < 0)
    fieldError(name, {{todo, nfields}, {" LSPACE = ", lspace}}, errval);
}

void checkItems(std::string_view name, int32 dim, int32 first, std::string_view itemText,
              int32 itemWidth, int32 nfields, int32 totwidth, int32 lspace, TextRef outchar,
              int32 outstart, TextRef errval) {
  dialogue::TSTLEI(first, dim, "E 1 110", errval);
  if (dialogue::failed(errval)) return;
  if (lspace + itemWidth > totwidth) {
    return fieldError(name,
                      {{" LSPACE = ", lspace}, {itemText, itemWidth}, {" TOTWIDTH = ", totwidth}},
                      errval);
  }
  checkGroup(name, " TODO = ", nfields, totwidth, lspace, outchar, outstart, errval);
}

}  // namespace talvix::fields
