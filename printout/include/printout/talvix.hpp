// TALVIX, the print-out program.
#pragma once

#include <string_view>

namespace talvix {

inline constexpr std::string_view IDENT = "<TALVIX  Version 2.51(PC2)    June 1990>";

// The whole run; returns the exit status.
int talvixMain();

}  // namespace talvix
