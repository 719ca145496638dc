// TMODEL: shows a model identification (name, version number, identifier)
// on a unit or the terminal.
#include <string>

#include "dialogue/errors.hpp"
#include "files/model.hpp"

namespace files {

void TMODEL(int32 outunit, std::string_view name, int32 version, std::string_view ident,
            TextRef errval) {
  dialogue::TSTLEI(0, outunit, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("TMODEL", errval);
  plat::unitFmt(outunit, "");
  plat::unitFmt(outunit, " THE UNDERLYING MODEL IS: " + std::string(name));
  plat::unitFmt(outunit, "  VERSION NUMBER: " + plat::intField(version, 5));
  plat::unitFmt(outunit, "   IDENTIFIER IS: " + std::string(ident));
}

}  // namespace files
