// File name from the terminal, and the length of its usable part.
#include <algorithm>
#include <string>

#include "dialogue/answers.hpp"

namespace dialogue {

namespace {
constexpr int32 LIMIT = 5;
constexpr std::string_view LEGAL =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz.\\:";
}  // namespace

// Counts leading characters found in LEGAL, up to maxlen. A blank is not among them, so "AB.C  "
// with maxlen 6 gives 4, and a leading blank gives 0.
int32 NLFNAM(std::string_view name, int32 maxlen, TextRef /*errval*/) {
  const int32 limit = std::min(static_cast<int32>(name.size()), maxlen);
  for (int32 pos = 1; pos <= limit; ++pos)
    if (LEGAL.find(name[static_cast<std::size_t>(pos - 1)]) == std::string_view::npos) return pos - 1;
  // Keeps a negative maxlen from becoming a negative length.
  return std::max(limit, 0);
}

void LFNAM(TextRef name, int32& length, int32 maxlen, TextRef errval) {
  TSTLEI(1, maxlen, "E 1 110", errval);
  if (failed(errval)) return ownError("LFNAM ", errval);
  int32 nunexp = 0;
  for (;;) {
    const plat::ReadStatus st = terminalLine(name, errval);
    // End of input leaves here, because terminalLine then fills errval; only a read error asks
    // again.
    if (failed(errval)) return ownError("LFNAM ", errval);
    if (st == plat::ReadStatus::Ok) break;
    plat::outFree(" ?Error reading input - please enter it again.");
    UNEXP(nunexp, LIMIT, errval);
    if (failed(errval)) return passOn("LFNAM ");
  }
  // name keeps the whole line, so callers must cut it to length; 0 is accepted without asking
  // again.
  length = NLFNAM(name.view(), maxlen, errval);
  if (length > 0) {
    plat::outFmt(" " + std::string(name.view().substr(0, static_cast<std::size_t>(length))));
  } else {
    plat::outFree("  ");
  }
}

}  // namespace dialogue
