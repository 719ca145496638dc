// Fills a text with one character.
#include "dialogue/helpers.hpp"

namespace dialogue {

void INITCH(TextRef text, std::string_view fill, TextRef errval) {
  if (fill.size() != 1) {
    plat::outFree(" ??error in ", "INITCH");
    plat::outFree(" CH = ", fill);
    errval.assign("E--TYPE: 1");
    return ownError("INITCH", errval);
  }
  text.fill(fill[0]);
}

}  // namespace dialogue
