// OPSEQT: OPSEQ with advice to the user and one unexpected answer counted
// when the file cannot be opened.
#include <string>

#include "dialogue/errors.hpp"
#include "files/sequential.hpp"

namespace files {

void OPSEQT(int32 unit, std::string_view name, std::string_view status, std::string_view form,
            bool& opened, int32& nunexp, int32 maxunx, TextRef errval) {
  OPSEQ(unit, name, status, form, opened, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("OPSEQT");
  if (opened) return;
  plat::outFmt("");
  plat::outFmt("  ?? IT IS IMPOSSIBLE TO OPEN THE FILE");
  plat::outFmt(" " + std::string(name));
  plat::outFree(" POSSIBLY BECAUSE THE FILE DOES NOT EXIST OR");
  plat::outFree("  BECAUSE THIS IN NOT AN LEGAL FILE NAME.");
  plat::outFmt("");
  plat::outFmt("  PLEASE CHECK THE INPUT AND ENTER ALL");
  plat::outFree("  THE REQUIRED INFORMATION AGAIN!");
  dialogue::UNEXP(nunexp, maxunx, errval);
if (dialogue::failed(errval)) return dialogue::passOn("OPSEQT");
}

}  // namespace files
