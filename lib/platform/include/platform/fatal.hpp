// Deliberate ends of a run for failures that no operation checks: an
// unchecked write, an index out of range, an arithmetic fault. Each writes a
// diagnostic on standard error and ends the process with status 4.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat {

inline constexpr int EXIT_NORMAL = 0;
inline constexpr int EXIT_BREAK = 1;
inline constexpr int EXIT_UNCHECKED = 4;

[[noreturn]] void fatal(std::string_view what);
[[noreturn]] void indexFault(std::string_view what, std::int64_t index, std::int64_t size);

// 32-bit arithmetic that ends the run instead of overflowing.
std::int32_t addChecked(std::int32_t a, std::int32_t b);
std::int32_t subChecked(std::int32_t a, std::int32_t b);
std::int32_t mulChecked(std::int32_t a, std::int32_t b);

}  // namespace plat
