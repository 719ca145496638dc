// RMODEL: finds the model identification block and reads its record (tag,
// model name, version number, identifier); the tag is not checked.
#include "dialogue/errors.hpp"
#include "files/model.hpp"
#include "files/sequential.hpp"

namespace files {

void RMODEL(int32 unit, TextRef name, int32& version, TextRef ident, TextRef tagbuf,
            TextRef errval) {
  dialogue::TSTEQI(tagbuf.len(), 4, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("RMODEL", errval);
  POSFIL(unit, "MODL", tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("RMODEL");
  RecordReader rec(unit);
  rec.text(tagbuf).text(name).integer(version).text(ident);
  const int32 st = rec.finish();
  if (st != 0) {
    reportReadFailure(unit, st, errval);
    return dialogue::ownError("RMODEL", errval);
  }
}

}  // namespace files
