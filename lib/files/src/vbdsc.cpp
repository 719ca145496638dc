// VBDSC: reads the verbal description from the terminal, line by line up to
// a maximum, ended by the terminator line, and echoes the lines taken.
#include <algorithm>
#include <string>

#include "dialogue/answers.hpp"
#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "files/description.hpp"

namespace files {

void VBDSC(int32 maxlines, std::string_view terminator, int32& nlines, TextArray lines,
           TextRef /*unused*/, TextRef errval) {
  // the instructions
  plat::outFree("  ");
  plat::outFree(" VERBAL DESCRIPTION");
  plat::outFree("  ");
  plat::outFree(" Type in the description, one line ", "at a time, and");
  plat::outFree("     press RETURN after each line.");
  plat::outFmt("  At most " + plat::intField(maxlines, 4) + " lines are accepted, each line " +
               "having at most " + plat::intField(lines.textLen(), 4) + " characters.");
  plat::outFree(" After the last line is typed, press ", "RETURN and then type");
  plat::outFmt(" " + std::string(terminator) + std::string(15, ' ') + "(followed by RETURN)");
  plat::outFree(" at the beginning of the next line.");
  plat::outFree("   ");

  // the lines, up to the terminator or the maximum
  nlines = 0;
  bool ended = false;
  const auto termlen = static_cast<std::size_t>(terminator.size());
  while (nlines < maxlines) {
    const TextRef line = lines(nlines + 1);
    std::string typed;
    const plat::ReadStatus st = dialogue::terminalLine(typed, errval);
    if (dialogue::failed(errval)) return dialogue::ownError("VBDSC ", errval);
    if (st != plat::ReadStatus::Ok) plat::fatal("read error on the terminal");
    line.assign(typed);
    std::string head(line.view().substr(0, std::min(termlen, line.view().size())));
    head.resize(termlen, ' ');
    bool isEnd = false;
    dialogue::ICCHEQ(head, terminator, isEnd, errval);
    if (dialogue::failed(errval)) return dialogue::passOn("VBDSC ");
    if (isEnd) {
      ended = true;
      break;
    }
    ++nlines;
  }
  if (!ended) {
    plat::outFree(" You have now reached the maximum no of ", "lines allowed");
    plat::outFmt(" The description is terminated - there is no need " + std::string("to type ") +
                 std::string(terminator));
  }

  // echo
  if (nlines < 1) return;
  plat::outFree("  ");
  for (int32 i = 1; i <= nlines; ++i) plat::outFmt(" " + std::string(lines(i).view()));
  plat::outFmt(" " + std::string(terminator));
  plat::outFree("  ");
}

}  // namespace files
