// TYVB: finds a block of text lines (the verbal description), reads the
// lines and shows them on the terminal.
#include <string>

#include "dialogue/errors.hpp"
#include "files/headed.hpp"
#include "files/sequential.hpp"
#include "printout/printout.hpp"

namespace talvix {

// The lines and their number stay with the caller in lines and nlines; the display is a by-product
// of the read.
void TYVB(int32 unit, int32 capacity, std::string_view label, std::string_view tag, TextRef tagbuf,
          int32& nlines, TextArray lines, TextRef errval) {
  files::POSFIL(unit, label, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("TYVB  ");
  // Label and tag must have the same length; this is tested before any line is read.
  dialogue::TSTEQI(static_cast<int32>(tag.size()), static_cast<int32>(label.size()), "E 1 110",
                   errval);
  if (dialogue::failed(errval)) return dialogue::ownError("TYVB  ", errval);
  files::RD1C1B(unit, capacity, lines, 1, nlines, tag, tagbuf, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("TYVB  ");
  // The tag left in tagbuf is checked before the display, so a mismatch shows none of the lines.
  dialogue::TSTEQC(tagbuf, tag, "E 2 130", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("TYVB  ", errval);

  // An empty block is no error: nothing is shown, not even the spacing lines.
  if (nlines < 1) return;
  plat::outFree("   ");
  for (int32 i = 1; i <= nlines; ++i) plat::outFmt(" " + std::string(lines(i).view()));
  plat::outFree("   ");
}

}  // namespace talvix
