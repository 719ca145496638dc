// ECHCRE: writes the readable account of a file's creation (kind, program
// identification text, release text) to a unit or the terminal.
#include <string>

#include "dialogue/errors.hpp"
#include "files/creation.hpp"

namespace files {

void ECHCRE(int32 outunit, std::string_view filkind, std::string_view ident,
            std::string_view release, TextRef errval) {
  dialogue::TSTLEI(0, outunit, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("ECHCRE", errval);
  plat::unitFmt(outunit, "");
  plat::unitFmt(outunit, "  This " + std::string(filkind) + " file was created by the program ");
  plat::unitFmt(outunit, "     " + std::string(ident));
  plat::unitFmt(outunit, std::string("  which accesses some of the routines in the") +
                             " QUARBEL software release");
  plat::unitFmt(outunit, "     " + std::string(release));
  plat::unitFmt(outunit, "");
}

}  // namespace files
