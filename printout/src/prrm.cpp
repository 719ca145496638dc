// PRRM: places the reals of one row of a two-dimensional array, each with a
// given number of decimals, into a group of fields of a table line.
#include "dialogue/errors.hpp"
#include "fields.hpp"

namespace talvix {

void PRRM(int32 nrows, int32 ncols, Span2<const float> array, int32 row, int32 firstcol,
          int32 coltodo, int32 totwidth, int32 id, int32 iwminusid, int32 lspace, TextRef outchar,
          int32 outstart, TextRef errval) {
  // check the arguments
  if (id + iwminusid > totwidth) {
    fields::fieldError("PRRM  ",
                       {{" ID = ", id}, {" IWMINUSID = ", iwminusid}, {" TOTWIDTH = ", totwidth}},
                       errval);
    return dialogue::ownError("PRRM  ", errval);
  }
  dialogue::TSTLEI(row, nrows, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("PRRM  ", errval);
  dialogue::TSTLEI(firstcol + coltodo - 1, ncols, "E 1 120", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("PRRM  ", errval);
  fields::checkGroup("PRRM  ", " COLTODO = ", coltodo, totwidth, lspace, outchar, outstart, errval);
  if (dialogue::failed(errval)) return dialogue::ownError("PRRM  ", errval);
  if (id < 0 || iwminusid < 0) {
    fields::fieldError("PRRM  ", {{" ID = ", id}, {" IWMINUSID = ", iwminusid}}, errval);
    return dialogue::ownError("PRRM  ", errval);
  }

  // the values
  for (int32 i = 1; i <= coltodo; ++i) {
    const int32 col = fields::fieldStart(outstart, i, totwidth, lspace);
    RTOCH(array(row, firstcol + i - 1), id, outchar.sub(col, col + id + iwminusid - 1), errval);
    if (dialogue::failed(errval)) return dialogue::passOn("PRRM  ");
  }
}

}  // namespace talvix
