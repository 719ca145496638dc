// Fixed-length texts: blank-padded on assignment, cut when too long,
// compared with the shorter one extended by blanks. Positions count from 1.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/fatal.hpp"
#include "platform/int32.hpp"

namespace plat {

// Assigns s to the n characters at p: blank-padded or cut.
void assignText(char* p, int32 n, std::string_view s);

// Position of the last non-blank character, 0 when all blank.
int32 lastNonBlank(std::string_view s);

// s without its trailing blanks.
std::string_view trimRight(std::string_view s);

// Equality with the shorter text extended by blanks.
bool sameText(std::string_view a, std::string_view b);

// A writable view of a fixed-length text owned elsewhere. Assignment through
// the view keeps the length.
class TextRef {
 public:
  TextRef(char* p, int32 n) : p_(p), n_(n) {}

  int32 len() const { return n_; }
  char& operator()(int32 i) const {
    if (i < 1 || i > n_) indexFault("text", i, n_);
    return p_[i - 1];
  }
  std::string_view view() const { return {p_, static_cast<std::size_t>(n_)}; }
  operator std::string_view() const { return view(); }
  char* data() const { return p_; }

  void assign(std::string_view s) const { assignText(p_, n_, s); }
  void fill(char c) const;
  // Characters first .. last, both counted from 1.
  TextRef sub(int32 first, int32 last) const;

 private:
  char* p_;
  int32 n_;
};

// A fixed-length text of N characters, blank at construction.
template <int32 N>
class Text {
  static_assert(N >= 1);

 public:
  static constexpr int32 length = N;

  Text() { c_.fill(' '); }
  Text(std::string_view s) { assignText(c_.data(), N, s); }  // NOLINT: implicit by design
  Text& operator=(std::string_view s) {
    assignText(c_.data(), N, s);
    return *this;
  }

  char& operator()(int32 i) {
    if (i < 1 || i > N) indexFault("text", i, N);
    return c_[i - 1];
  }
  char operator()(int32 i) const {
    if (i < 1 || i > N) indexFault("text", i, N);
    return c_[i - 1];
  }

  std::string_view view() const { return {c_.data(), static_cast<std::size_t>(N)}; }
  operator std::string_view() const { return view(); }  // NOLINT
  TextRef ref() { return {c_.data(), N}; }
  operator TextRef() { return ref(); }  // NOLINT
  char* data() { return c_.data(); }
  const char* data() const { return c_.data(); }

  std::string trimmed() const { return std::string(trimRight(view())); }
  bool operator==(std::string_view s) const { return sameText(view(), s); }

 private:
  std::array<char, N> c_;
};

// A view of an array of texts of one length, stored one after another, with
// 1-based element access. Built from an array of Text<N> or from raw storage.
class TextArray {
 public:
  TextArray(char* base, int32 count, int32 len) : base_(base), count_(count), len_(len) {}
  template <int32 N>
  static TextArray of(Text<N>* first, int32 count) {
    static_assert(sizeof(Text<N>) == N);
    return {reinterpret_cast<char*>(first), count, N};
  }

  int32 size() const { return count_; }
  int32 textLen() const { return len_; }
  TextRef operator()(int32 i) const {
    if (i < 1 || i > count_) indexFault("text array", i, count_);
    return {base_ + static_cast<std::ptrdiff_t>(i - 1) * len_, len_};
  }
  // The elements from position i on.
  TextArray from(int32 i) const;
  char* data() const { return base_; }

 private:
  char* base_;
  int32 count_;
  int32 len_;
};

}  // namespace plat
