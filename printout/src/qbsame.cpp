// QBSAME: the line that stands for a run of rows identical to the row
// above them: the row's label, "NEXT ", the number of rows skipped, and the
// component of the last row printed.
#include <array>
#include <string>

#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "printout/printout.hpp"

namespace talvix {

void QBSAME(int32 unit, TextRef line, int32 labelcap, TextArray labels, int32 index,
            int32 labelfield, int32 labellen, int32 labelspace, int32 compfield, int32 gap,
            int32 lastcomp, int32 runcount, int32 numwidth, TextRef errval) {
  constexpr std::string_view next = "NEXT ";
  constexpr std::string_view identical = "  COMPONENT(S) ARE IDENTICAL TO ";

  // the label
  dialogue::INITCH(line, " ", errval);
  if (dialogue::failed(errval)) return dialogue::passOn("QBSAME");
  int32 pos = 1;
  PRCH(labelcap, labels, index, 1, labelfield, labellen, labelspace, line, pos, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("QBSAME");

  // "NEXT " and the count
  pos += labelfield + compfield + gap;
  line.sub(pos, pos + static_cast<int32>(next.size()) - 1).assign(next);
  pos += static_cast<int32>(next.size());
  const std::array<int32, 2> numbers{runcount, lastcomp - runcount};
  const Span1<const int32> nums(numbers.data(), 2);
  PRIG(2, nums, 1, 1, numwidth, numwidth, 0, line, pos, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("QBSAME");
  pos += numwidth;

  // the text and the component of the last row printed
  line.sub(pos, pos + static_cast<int32>(identical.size()) - 1).assign(identical);
  pos += static_cast<int32>(identical.size());
  PRIG(2, nums, 2, 1, numwidth, numwidth, 0, line, pos, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("QBSAME");
  pos += numwidth;
  plat::unitFmt(unit, " " + std::string(line.view().substr(0, static_cast<std::size_t>(pos - 1))));
}

}  // namespace talvix
