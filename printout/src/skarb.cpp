// SKARB: skips tagged headed arrays without storing them, checking only
// the tag and the records-left number of each record.
#include "dialogue/errors.hpp"
#include "files/records.hpp"
#include "printout/printout.hpp"

namespace talvix {

namespace {

// The tag and records-left number of the next record; a failed read is
// reported and leaves the error text.
void readHead(int32 unit, TextRef tagbuf, int32& left, TextRef errval) {
  files::RecordReader rec(unit);
  rec.text(tagbuf).integer(left);
  if (const int32 st = rec.finish(); st != 0) files::reportReadFailure(unit, st, errval);
}

}  // namespace

void SKARB(int32 unit, int32 narrays, std::string_view tag, TextRef tagbuf, TextRef errval) {
  dialogue::TSTEQI(static_cast<int32>(tag.size()), tagbuf.len(), "E 1 105", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);
  dialogue::TSTLEI(1, narrays, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);

  for (int32 a = 1; a <= narrays; ++a) {
    // the first record
    int32 left = 0;
    readHead(unit, tagbuf, left, errval);
    if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);
    dialogue::TSTEQC(tagbuf, tag, "E 2 115", errval);
    if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);
    dialogue::TSTLEI(1, left, "E 2 120", errval);
    if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);
    if (left == 1) continue;

    // the middle records, then the last one
    int32 previous = left;
    for (int32 k = 1; k <= left - 2; ++k) {
      int32 now = 0;
      readHead(unit, tagbuf, now, errval);
      if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);
      dialogue::TSTEQC(tagbuf, tag, "E 2 125", errval);
      if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);
      dialogue::TSTEQI(now, previous - 1, "E 2 130", errval);
      if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);
      previous = now;
    }
    int32 last = 0;
    readHead(unit, tagbuf, last, errval);
    if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);
    dialogue::TSTEQC(tagbuf, tag, "E 2 135", errval);
    if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);
    dialogue::TSTEQI(last, previous - 1, "E 2 140", errval);
    if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);
    dialogue::TSTEQI(last, 1, "E 2 150", errval);
    if (dialogue::failed(errval)) return dialogue::ownError("SKARB ", errval);
  }
}

}  // namespace talvix
