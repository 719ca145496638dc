// OPPRCR: creates a text file with the advice and re-asking of OPSEQT,
// announces it, and writes at its head the account of its creation.
#include <string>

#include "dialogue/errors.hpp"
#include "files/creation.hpp"
#include "files/identification.hpp"
#include "files/sequential.hpp"
#include "printout/printout.hpp"

namespace talvix {

void OPPRCR(int32 unit, std::string_view name, std::string_view filkind, bool& opened,
            int32& nunexp, int32 maxunx, TextRef errval) {
  files::OPSEQT(unit, name, "new", "formatted", opened, nunexp, maxunx, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("OPPRCR");
  if (!opened) return;
  plat::outFmt("");
  plat::outFmt("  New " + std::string(filkind) + " file '" + std::string(name) + "' opened.");
  Text<files::CREATION_TEXT_LENGTH> release;
  files::RELINF(release, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("OPPRCR");
  files::ECHCRE(unit, filkind, files::programIdent(), release, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("OPPRCR");
}

}  // namespace talvix
