// Letter-case swapping of a character and of a text.
#include "dialogue/helpers.hpp"

namespace dialogue {

namespace {
// Both alphabets stand in the same order, 26 places apart, so a swap is a shift by 26: "c" at
// index 2 gives "C" at 28.
constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

void CHCS1(std::string_view ch, TextRef swapped, TextRef /*errval*/) {
  const char c = ch.empty() ? ' ' : ch[0];
  const std::size_t i = LETTERS.find(c);
  char out = c;
  if (i != std::string_view::npos) out = LETTERS[i < 26 ? i + 26 : i - 26];
  swapped.assign(std::string_view(&out, 1));
}

void CHCS(std::string_view text, TextRef swapped, TextRef errval) {
  for (int32 pos = 1; pos <= static_cast<int32>(text.size()); ++pos) {
    CHCS1(text.substr(static_cast<std::size_t>(pos - 1), 1), swapped.sub(pos, pos), errval);
    if (failed(errval)) return passOn("CHCS  ");
  }
}

}  // namespace dialogue
