// PRCH: places the first characters of consecutive labels into a group of
// fields of a table line.
#include <algorithm>

#include "dialogue/errors.hpp"
#include "fields.hpp"

namespace talvix {

void PRCH(int32 dim, TextArray labels, int32 first, int32 nfields, int32 totwidth, int32 writelen,
          int32 lspace, TextRef outchar, int32 outstart, TextRef errval) {
  const int32 w = std::min(writelen, labels.textLen());
  fields::checkItems("PRCH  ", dim, first, " WRITELEN = ", w, nfields, totwidth, lspace, outchar,
                     outstart, errval);
  if (dialogue::failed(errval)) return dialogue::ownError("PRCH  ", errval);

  // the labels
  for (int32 i = 1; i <= nfields; ++i) {
    const int32 col = fields::fieldStart(outstart, i, totwidth, lspace);
    outchar.sub(col, col + w - 1).assign(labels(first + i - 1).view().substr(0, w));
  }
}

}  // namespace talvix
