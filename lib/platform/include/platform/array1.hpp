// Arrays indexed from 1, with every index checked: an index out of range ends
// the run through plat::indexFault. Array1 owns fixed storage; Span1 is a view
// passed to routines in place of an array argument; Span2 is a column-major
// two-dimensional view (first index varies fastest).
#pragma once

#include <array>
#include <vector>

#include "platform/fatal.hpp"
#include "platform/int32.hpp"
#include "platform/text.hpp"

namespace plat {

template <class T>
class Span1 {
 public:
  Span1() : p_(nullptr), n_(0) {}
  Span1(T* p, int32 n) : p_(p), n_(n) {}
  template <class U>
  Span1(const Span1<U>& o) : p_(o.data()), n_(o.size()) {}  // NOLINT: T* from U*
  Span1(std::vector<std::remove_const_t<T>>& v) : p_(v.data()), n_(static_cast<int32>(v.size())) {}  // NOLINT
  Span1(const std::vector<std::remove_const_t<T>>& v)  // NOLINT
    requires std::is_const_v<T>
      : p_(v.data()), n_(static_cast<int32>(v.size())) {}

  int32 size() const { return n_; }
  T* data() const { return p_; }
  T& operator()(int32 i) const {
    if (i < 1 || i > n_) indexFault("array", i, n_);
    return p_[i - 1];
  }
  // The elements from position i on (i may be size + 1, giving an empty view).
  Span1 from(int32 i) const {
    if (i < 1 || i > n_ + 1) indexFault("array start", i, n_);
    return {p_ + (i - 1), n_ - (i - 1)};
  }
  // The first n elements.
  Span1 first(int32 n) const {
    if (n < 0 || n > n_) indexFault("array length", n, n_);
    return {p_, n};
  }
  void fill(const T& v) const {
    for (int32 i = 0; i < n_; ++i) p_[i] = v;
  }

 private:
  T* p_;
  int32 n_;
};

template <class T, int32 N>
class Array1 {
  static_assert(N >= 1);

 public:
  static constexpr int32 capacity = N;

  Array1() : a_{} {}

  T& operator()(int32 i) {
    if (i < 1 || i > N) indexFault("array", i, N);
    return a_[i - 1];
  }
  const T& operator()(int32 i) const {
    if (i < 1 || i > N) indexFault("array", i, N);
    return a_[i - 1];
  }
  int32 size() const { return N; }
  T* data() { return a_.data(); }
  const T* data() const { return a_.data(); }
  Span1<T> span() { return {a_.data(), N}; }
  Span1<const T> span() const { return {a_.data(), N}; }
  operator Span1<T>() { return span(); }               // NOLINT
  operator Span1<const T>() const { return span(); }   // NOLINT
  Span1<T> from(int32 i) { return span().from(i); }
  void fill(const T& v) { a_.fill(v); }

 private:
  std::array<T, N> a_;
};

template <class T>
class Span2 {
 public:
  Span2(T* p, int32 n1, int32 n2) : p_(p), n1_(n1), n2_(n2) {}
  int32 rows() const { return n1_; }
  int32 cols() const { return n2_; }
  T& operator()(int32 i, int32 j) const {
    if (i < 1 || i > n1_) indexFault("array row", i, n1_);
    if (j < 1 || j > n2_) indexFault("array column", j, n2_);
    return p_[(i - 1) + static_cast<std::ptrdiff_t>(j - 1) * n1_];
  }
  Span1<T> col(int32 j) const {
    if (j < 1 || j > n2_) indexFault("array column", j, n2_);
    return {p_ + static_cast<std::ptrdiff_t>(j - 1) * n1_, n1_};
  }
  T* data() const { return p_; }

 private:
  T* p_;
  int32 n1_;
  int32 n2_;
};

// An array of texts seen as a TextArray.
template <int32 L, int32 N>
TextArray textArray(Array1<Text<L>, N>& a) {
  return TextArray::of(a.data(), N);
}
template <int32 L>
TextArray textArray(std::vector<Text<L>>& a) {
  return TextArray::of(a.data(), static_cast<int32>(a.size()));
}

}  // namespace plat
