// Fixed-length texts.
#include "platform/text.hpp"

#include <algorithm>

namespace plat {

// Cuts s to n characters or pads it with blanks: with n = 5, "ABC" is followed by two blanks.
void assignText(char* p, int32 n, std::string_view s) {
  const auto len = static_cast<std::size_t>(n);
  const std::size_t m = std::min(len, s.size());
  // s may overlap the target (a text assigned a piece of itself)
  std::copy_backward(s.data(), s.data() + m, p + m);
  // Done after the copy, as s may lie in the part blanked here.
  std::fill(p + m, p + len, ' ');
}

// Counted from 1, hence also the length without trailing blanks; 0 when there is nothing but
// blanks.
int32 lastNonBlank(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return static_cast<int32>(n);
}

std::string_view trimRight(std::string_view s) {
  return s.substr(0, static_cast<std::size_t>(lastNonBlank(s)));
}

bool sameText(std::string_view a, std::string_view b) {
  // With the longer text in a, only its tail needs the blank test.
  if (a.size() < b.size()) std::swap(a, b);
  if (a.substr(0, b.size()) != b) return false;
  return std::all_of(a.begin() + static_cast<std::ptrdiff_t>(b.size()), a.end(),
                     [](char c) { return c == ' '; });
}

void TextRef::fill(char c) const { std::fill(p_, p_ + n_, c); }

TextRef TextRef::sub(int32 first, int32 last) const {
  // Both bounds are inclusive and last = first - 1 gives an empty text: for n_ = 5, sub(2, 4) has
  // 3 characters, sub(6, 5) none.
  if (first < 1 || first > n_ + 1) indexFault("substring start", first, n_);
  if (last < first - 1 || last > n_) indexFault("substring end", last, n_);
  return {p_ + (first - 1), last - first + 1};
}

TextArray TextArray::from(int32 i) const {
  // i = count_ + 1 is accepted and leaves an array of no elements.
  if (i < 1 || i > count_ + 1) indexFault("text array start", i, count_);
  return {base_ + static_cast<std::ptrdiff_t>(i - 1) * len_, count_ - (i - 1), len_};
}

}  // namespace plat
