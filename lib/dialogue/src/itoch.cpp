// Integers and digits as text.
#include <string>

#include "dialogue/helpers.hpp"

namespace dialogue {

void DTOCH(int32 digit, TextRef ch, TextRef errval) {
  if (digit < 0 || digit > 9) {
    plat::outFree(" ??ERROR in ", "DTOCH ");
    plat::outFree(" INT = ", digit);
    errval.assign("E--TYPE: 1");
    return ownError("DTOCH ", errval);
  }
  if (ch.len() != 1) {
    plat::outFree(" ??ERROR in ", "DTOCH ");
    plat::outFree(" LEN(CH) = ", ch.len());
    errval.assign("E--TYPE: 1");
    return ownError("DTOCH ", errval);
  }
  ch(1) = "0123456789"[digit];
}

void ITOCH(int32 value, TextRef field, bool& overflow, TextRef errval) {
  const int32 len = field.len();
  const bool negative = value < 0;
  // the magnitude in 64 bits, so that the most negative integer has one too
  std::int64_t magnitude = negative ? -static_cast<std::int64_t>(value) : value;
  field.fill(' ');
  int32 p = len;
  for (;;) {
    if ((p == 1 && negative) || p == 0) {
      field.fill('*');
      if (len >= 1) field(1) = negative ? '-' : '+';
      overflow = true;
      return;
    }
    const auto digit = static_cast<int32>(magnitude % 10);
    magnitude /= 10;
    DTOCH(digit, field.sub(p, p), errval);
    if (failed(errval)) return passOn("ITOCH ");
    if (magnitude == 0) break;
    --p;
  }
  --p;
  if (negative) field(p) = '-';
  overflow = false;
}

}  // namespace dialogue
