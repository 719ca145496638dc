// The request to enter everything again and the capacity stop, shared by
// the component-set menus.
#include "menulines.hpp"

namespace dialogue::lines {

void enterAllAgain() {
  plat::outFmt("");
  plat::outFmt("  PLEASE CHECK THE INPUT AND ENTER ALL");
  plat::outFree(" THE REQUIRED INFORMATION AGAIN!");
}

void capacityExceeded(std::string_view capname, int32 needed, std::string_view what,
                      TextRef errval) {
  reportCapacityStop(capname, needed);
  plat::outFree(what, needed);
  plat::outFree("  ");
  errval.assign("E--TYPE: 3");
}

}  // namespace dialogue::lines
