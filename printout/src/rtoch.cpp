// RTOCH: a real as a fixed-width text with a given number of decimals,
// rounded by adding half a unit of the last decimal in single precision and
// written digit by digit; forms of its own for an exact zero and for numbers
// that do not fit.
#include <cmath>

#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "fields.hpp"

namespace talvix {

void RTOCH(float X, int32 NDEC, TextRef out, TextRef errval) {
  // check the arguments
  const int32 L = out.len();
  out.fill(' ');
  if (NDEC + 3 > L) {
    fields::fieldError("RTOCH ", {{" NDEC = ", NDEC}, {" LEN(CHAR) = ", L}}, errval);
    return dialogue::ownError("RTOCH ", errval);
  }
  if (NDEC < 0) {
    fields::fieldError("RTOCH ", {{" NDEC = ", NDEC}}, errval);
    return dialogue::ownError("RTOCH ", errval);
  }
  const int32 point = L - NDEC - 1;

  // an exact zero: its digits and an asterisk in the last column
  if (X == 0.0f) {
    out(point - 1) = '0';
    out(point) = '.';
    for (int32 c = point + 1; c <= L - 1; ++c) out(c) = '0';
    out(L) = '*';
    return;
  }

  // too large, infinite or not a number: the sign and asterisks
  if (!(std::fabs(X) <= 2.0e9f)) {
    out.fill('*');
    out(1) = X > 0.0f ? '+' : '-';
    return;
  }

  // round away from zero by half a unit of the last decimal, then split
  // into the integer part n and the fraction f in [0, 1)
  float scale = 1.0f;
  for (int32 k = 1; k <= NDEC; ++k) scale *= 10.0f;
  const float h = (1.0f / scale) * 0.5f;
  int32 n = 0;
  float f = 0.0f;
  if (X > 0.0f) {
    const float y = X + h;
    n = static_cast<int32>(y);
    f = y - static_cast<float>(n);
  } else {
    const float y = X - h;
    n = -static_cast<int32>(-y);
    f = static_cast<float>(n) - y;
  }

  // the integer part; one too long fills the rest with asterisks
  bool overflow = false;
  dialogue::ITOCH(n, out.sub(1, point - 1), overflow, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("RTOCH ");
  if (overflow) {
    for (int32 c = point; c <= L; ++c) out(c) = '*';
    return;
  }
  // a negative value whose integer part is 0 keeps its sign, where there
  // is a column for it
  if (X < 0.0f && n == 0 && point - 2 >= 1) out(point - 2) = '-';

  // the point and the decimals, digit by digit
  out(point) = '.';
  for (int32 c = point + 1; c <= L - 1; ++c) {
    const float t = f * 10.0f;
    const auto digit = static_cast<int32>(t);
    dialogue::DTOCH(digit, out.sub(c, c), errval);
    if (dialogue::failed(errval)) return dialogue::passOn("RTOCH ");
    f = t - static_cast<float>(digit);
  }
}

}  // namespace talvix
