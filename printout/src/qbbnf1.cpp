// QBBNF1: the character code of a named control character; only the form
// feed, key "ff", is known.
#include <string>

#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "printout/printout.hpp"

namespace talvix {

void QBBNF1(std::string_view key, int32& code, TextRef errval) {
  bool same = false;
  dialogue::ICCHEQ(key, "ff", same, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("QBBNF1");
  if (same) {
    code = 12;
    return;
  }
  plat::outFmt("");
  plat::outFmt("  Unexpected key.");
  plat::outFmt("   (KEY is '" + std::string(key) + "'.)");
  errval.assign("E-Unexpected key");
  dialogue::ownError("QBBNF1", errval);
}

}  // namespace talvix
