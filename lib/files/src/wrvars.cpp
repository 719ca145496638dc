// WRVARS: writes the vector-variable table block: the header record VARS,
// the names as a tagged text array, the lengths as a tagged integer array.
#include "dialogue/errors.hpp"
#include "files/model.hpp"

namespace files {

void WRVARS(int32 unit, int32 capvars, int32 nvars, TextArray names, Span1<const int32> lengths,
            int32 lenbudget, int32 namebudget, std::string_view tag, TextRef errval) {
  writeHeaderRecord(unit, "VARS");
  WR1C1B(unit, capvars, names, 1, nvars, namebudget, tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("WRVARS");
  WR1I1B(unit, capvars, lengths, 1, nvars, lenbudget, tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("WRVARS");
}

}  // namespace files
