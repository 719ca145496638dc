// The start-up that DRUMO and TALVIX share: the error value blanked, the
// program identification kept and shown, two blank lines.
#include "files/identification.hpp"
#include "files/program.hpp"

namespace files {

dialogue::Flow startUp(std::string_view ident, TextRef errval) {
  errval.fill(' ');
  IPRCR(ident, errval);
  if (dialogue::failed(errval)) return dialogue::Flow::PassedOn;
  plat::outFree("  ");
  plat::outFree("  ");
  return dialogue::Flow::Next;
}

}  // namespace files
