// OPNPCR: opens a named file with advice and re-asking (OPSEQT), announces
// it, and shows an old file's creation information or writes a new file's.
#include <string>

#include "dialogue/errors.hpp"
#include "files/creation.hpp"
#include "open_args.hpp"

namespace files {

void OPNPCR(int32 unit, std::string_view name, std::string_view status, std::string_view form,
            std::string_view filkind, bool& opened, int32& nunexp, int32 maxunx, TextRef errval) {
  OPSEQT(unit, name, status, form, opened, nunexp, maxunx, errval);
  if (dialogue::passOn("OPNPCR", errval)) return;
  if (!opened) return;

  // the arguments once more, for the form letter
  const OpenArgs args = classifyOpen(status, form, errval);
  if (dialogue::passOn("OPNPCR", errval)) return;
  if (!args.valid()) {
    reportBadOpen("OPNPCR", status, form, errval);
    return;
  }
  const std::string_view fm = args.formatted ? "f" : "u";

  plat::outFmt("");
  plat::outFmt("  " + std::string(args.old ? "Old " : "New ") + std::string(filkind) + " file '" +
               std::string(name) + "' opened.");
  if (args.old) {
    RWCRE(unit, 0, fm, filkind, errval);
  } else {
    WRCRE(unit, fm, errval);
  }
  dialogue::passOn("OPNPCR", errval);
}

}  // namespace files
