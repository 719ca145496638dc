// Program identification text and release text, with the start banner.
#include <string>

#include "files/identification.hpp"

namespace files {

namespace {
// Keeps one program identification text for the whole run: IPRCR stores it and prints the banner,
// and programIdent hands it out afterwards.
constexpr std::string_view RELEASE = "<QUARBEL  Release 4.1.01(L3.0)   June 1987>";

plat::Text<IDENT_LENGTH>& identText() {
  static plat::Text<IDENT_LENGTH> text;
  return text;
}
}  // namespace

// The view points into the shared static text, so a later IPRCR call changes what an earlier view
// shows.
std::string_view programIdent() { return identText().view(); }

void RELINF(TextRef release, TextRef /*errval*/) { release.assign(RELEASE); }

void IPRCR(std::string_view ident, TextRef errval) {
  identText() = ident;
  plat::outFmt(" " + std::string(identText().view()));
  plat::Text<IDENT_LENGTH> release;
  RELINF(release, errval);
  plat::outFmt(std::string("  This program accesses some of the routines in the") +
               " QUARBEL software release");
  plat::outFmt(" " + std::string(release.view()));
  plat::outFree("  ");
}

}  // namespace files
