// The lines shared by the component-set menus: the request to enter
// everything again.
#include "menulines.hpp"

namespace dialogue::lines {

void enterAllAgain() {
  plat::outFmt("");
  plat::outFmt("  PLEASE CHECK THE INPUT AND ENTER ALL");
  plat::outFree(" THE REQUIRED INFORMATION AGAIN!");
}

}  // namespace dialogue::lines
