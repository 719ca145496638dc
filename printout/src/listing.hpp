// What PRSHCK and NEWPGE share of the shocks listings.
#pragma once

#include <string>

#include "printout/printout.hpp"

namespace talvix::listing {

// The line count after the opening lines of a listing or of a new page.
inline constexpr int32 FIRST_COUNTED_LINE = 6;

inline std::string indent(int32 n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace talvix::listing
