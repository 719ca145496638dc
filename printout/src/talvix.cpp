// TALVIX's main program.
#include "printout/talvix.hpp"

#include "dialogue/dialogue.hpp"
#include "files/files.hpp"

namespace talvix {

int talvixMain() {
  plat::Text<70> errval;
  files::IPRCR(IDENT, errval);
  return plat::EXIT_NORMAL;
}

}  // namespace talvix
