// The one integer type of the system: every integer stored, passed or
// written is 32-bit signed.
#pragma once

#include <cstdint>

namespace plat {

using int32 = std::int32_t;

}  // namespace plat
