// Fixed integer fields and the lines shared by the component-set menus.
#include "menulines.hpp"

namespace dialogue::lines {

std::string field(int32 value, int32 width) {
  const std::string digits = std::to_string(value);
  const auto w = static_cast<std::size_t>(width);
  if (digits.size() > w) return std::string(w, '*');
  return std::string(w - digits.size(), ' ') + digits;
}

void enterAllAgain() {
  plat::outFmt("");
  plat::outFmt("  PLEASE CHECK THE INPUT AND ENTER ALL");
  plat::outFree(" THE REQUIRED INFORMATION AGAIN!");
}

void capacityExceeded(std::string_view capname, int32 needed, std::string_view what,
                      TextRef errval) {
  plat::outFree("  ");
  plat::outFree(" **STOP because must increase the parameter ", capname);
  plat::outFree(" to at least ", needed);
  plat::outFree(what, needed);
  plat::outFree("  ");
  errval.assign("E--TYPE: 3");
}

}  // namespace dialogue::lines
