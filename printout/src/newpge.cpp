// NEWPGE: counts a line of a shocks listing; when the page is full, starts
// a new one with the continuation heading, and the count starts again.
#include <string>

#include "dialogue/errors.hpp"
#include "listing.hpp"

namespace talvix {

void NEWPGE(int32 unit, int32& linecount, int32 pagelen, std::string_view heading, TextRef errval) {
  int32 ff = 0;
  QBBNF1("ff", ff, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("NEWPGE");
  if (linecount <= pagelen) {
    ++linecount;
    return;
  }
  plat::unitFmt(unit, std::string(1, static_cast<char>(ff)));
  plat::unitFmt(unit, listing::indent(20) + " SHOCKS (CONTINUED)");
  plat::unitFmt(unit, "");
  plat::unitFmt(unit, "");
  plat::unitFmt(unit, listing::indent(23) + std::string(heading));
  linecount = listing::FIRST_COUNTED_LINE;
}

}  // namespace talvix
