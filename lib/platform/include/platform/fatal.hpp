// Deliberate ends of a run for failures that no operation checks: an
// unchecked write, an index out of range, an integer overflow. Each ends the
// open terminal line, closes the units, deletes the files marked incomplete,
// writes a diagnostic on standard error and ends the process with status 4.
// Faults that arrive as signals end the same way (see process.hpp).
#pragma once

#include <string_view>

#include "platform/int32.hpp"

namespace plat {

inline constexpr int EXIT_NORMAL = 0;
inline constexpr int EXIT_BREAK = 1;
inline constexpr int EXIT_UNCHECKED = 4;

[[noreturn]] void fatal(std::string_view what);
[[noreturn]] void indexFault(std::string_view what, std::int64_t index, std::int64_t size);

// 32-bit arithmetic that ends the run instead of overflowing.
int32 addChecked(int32 a, int32 b);
int32 subChecked(int32 a, int32 b);
int32 mulChecked(int32 a, int32 b);

}  // namespace plat
