// PRIG: places consecutive integers, right-aligned, into a group of fields
// of a table line.
#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "fields.hpp"

namespace talvix {

void PRIG(int32 dim, Span1<const int32> values, int32 first, int32 nfields, int32 totwidth,
          int32 iw, int32 lspace, TextRef outchar, int32 outstart, TextRef errval) {
  fields::checkItems("PRIG  ", dim, first, " IW = ", iw, nfields, totwidth, lspace, outchar,
                     outstart, errval);
  if (dialogue::failed(errval)) return dialogue::ownError("PRIG  ", errval);

  // the integers
  for (int32 i = 1; i <= nfields; ++i) {
    const int32 col = fields::fieldStart(outstart, i, totwidth, lspace);
    bool overflow = false;
    dialogue::ITOCH(values(first + i - 1), outchar.sub(col, col + iw - 1), overflow, errval);
    if (dialogue::failed(errval)) return dialogue::passOn("PRIG  ");
  }
}

}  // namespace talvix
