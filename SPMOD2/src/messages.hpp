// Message lines of the solver: formatted lines built in fixed storage, with
// integer fields right-aligned (asterisks when the number does not fit) and
// the 22-column real field. Nothing is written on unit 0.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/output.hpp"

namespace spmod2 {

using plat::int32;

class MsgLine {
 public:
  MsgLine& text(std::string_view s);
  MsgLine& blanks(int32 count);
  // v right-aligned in width columns; width asterisks when it does not fit.
  MsgLine& num(int32 v, int32 width);
  // One digit, '.', 14 digits, 'E', sign, two digits, right-aligned in 22.
  MsgLine& real(float v);
  std::string_view view() const { return {buf_.data(), len_}; }

 private:
  std::array<char, 200> buf_{};
  std::size_t len_ = 0;
};

// Writes the line on the unit unless the unit is 0.
void say(int32 unit, const MsgLine& line);
inline void say(int32 unit, std::string_view line) { say(unit, MsgLine().text(line)); }

}  // namespace spmod2
