// Message lines of the solver, composed without allocation.
#include "messages.hpp"

#include <cstdio>

#include "platform/fatal.hpp"

namespace spmod2 {

MsgLine& MsgLine::text(std::string_view s) {
  // len_ never exceeds the buffer size, so the unsigned subtraction cannot wrap.
  if (s.size() > buf_.size() - len_) plat::fatal("solver message line too long");
  for (char c : s) buf_[len_++] = c;
  return *this;
}

MsgLine& MsgLine::blanks(int32 count) {
  for (int32 k = 0; k < count; ++k) text(" ");
  return *this;
}

MsgLine& MsgLine::num(int32 v, int32 width) {
  char digits[16];
  const int len = std::snprintf(digits, sizeof digits, "%d", v);
  // The sign counts towards the width: -1234 in width 4 gives four asterisks, in width 6 one blank
  // and the number.
  if (len > width) {
    for (int32 k = 0; k < width; ++k) text("*");
    return *this;
  }
  blanks(width - len);
  return text({digits, static_cast<std::size_t>(len)});
}

MsgLine& MsgLine::real(float v) {
  char field[40];
  // 22 is a minimum width, which a float's two-digit exponent never exceeds.
  const int len = std::snprintf(field, sizeof field, "%22.14E", static_cast<double>(v));
  return text({field, static_cast<std::size_t>(len)});
}

void say(int32 unit, const MsgLine& line) {
  if (unit != 0) plat::unitFmt(unit, line.view());
}

}  // namespace spmod2
