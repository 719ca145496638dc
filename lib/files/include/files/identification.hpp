// The program identification text, kept for the whole run, and the release
// text of the library.
#pragma once

#include <string_view>

#include "platform/platform.hpp"

namespace files {

using plat::int32;
using plat::TextRef;

inline constexpr int32 IDENT_LENGTH = 70;

// Keeps the identification text (70 characters, blank-padded or cut) and
// prints the start banner.
void IPRCR(std::string_view ident, TextRef errval);
// The release text, blank-padded or cut to the length of release.
void RELINF(TextRef release, TextRef errval);
// The identification text kept by IPRCR (blank before it runs).
std::string_view programIdent();

}  // namespace files
