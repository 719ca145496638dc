// Comparison of two texts without regard to letter case.
#include "dialogue/helpers.hpp"

namespace dialogue {

void ICCHEQ(std::string_view first, std::string_view second, bool& same, TextRef errval) {
  same = false;
  if (first.size() != second.size()) return;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (first[i] == second[i]) continue;
    plat::Text<1> swapped;
    CHCS1(first.substr(i, 1), swapped, errval);
    if (failed(errval)) return passOn("ICCHEQ");
    if (swapped(1) != second[i]) return;
  }
  same = true;
}

}  // namespace dialogue
