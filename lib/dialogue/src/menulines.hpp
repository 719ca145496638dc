// Pieces shared by the component-set menus and listings: texts joined from
// parts and the request to enter everything again.
#pragma once

#include <string>
#include <string_view>

#include "dialogue/errors.hpp"

namespace dialogue::lines {

// The parts one after the other.
template <class... Parts>
std::string join(const Parts&... parts) {
  std::string s;
  (s.append(std::string_view(parts)), ...);
  return s;
}

using plat::intField;

// After an empty line " PLEASE CHECK THE INPUT AND ENTER ALL", then the
// free-form line " THE REQUIRED INFORMATION AGAIN!".
void enterAllAgain();

}  // namespace dialogue::lines
