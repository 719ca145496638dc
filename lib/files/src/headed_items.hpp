// Elements of headed arrays as the writers and readers move them: 4-byte
// integers or reals, or texts of the array's length, one record item each.
#pragma once

#include <cstdint>
#include <limits>

#include "files/headed.hpp"

namespace files::headed {

// A 64-bit value shown through the 32-bit assertions.
inline int32 clamp32(std::int64_t v) {
  if (v > std::numeric_limits<int32>::max()) return std::numeric_limits<int32>::max();
  if (v < std::numeric_limits<int32>::min()) return std::numeric_limits<int32>::min();
  return static_cast<int32>(v);
}

// Elements of an integer or real array.
template <class T>
struct Numbers {
  Span1<T> a;
  static constexpr std::int64_t bytes = 4;
  // Elements pos .. pos+n-1.
  void put(RecordWriter& w, int32 pos, int32 n) const {
    const Span1<const T> run = a.from(pos).first(n);
    if constexpr (std::is_same_v<std::remove_const_t<T>, float>) {
      w.reals(run);
    } else {
      w.integers(run);
    }
  }
  void get(RecordReader& r, int32 pos) const {
    if constexpr (std::is_same_v<std::remove_const_t<T>, float>) {
      r.real(a(pos));
    } else {
      r.integer(a(pos));
    }
  }
  // Elements that fit in one record.
  std::int64_t perRecord(int32 budget, bool tagged) const {
    return static_cast<std::int64_t>(budget) - (tagged ? 4 : 3);
  }
};

// Elements of a text array.
struct Texts {
  TextArray a;
  std::int64_t bytes = a.textLen();
  void put(RecordWriter& w, int32 pos, int32 n) const {
    for (int32 i = 0; i < n; ++i) w.text(a(pos + i));
  }
  void get(RecordReader& r, int32 pos) const { r.text(a(pos)); }
  std::int64_t perRecord(int32 budget, bool /*tagged*/) const {
    if (a.textLen() < 1) return 0;
    const std::int64_t room = static_cast<std::int64_t>(budget) - 4;
    return room < 0 ? -1 : room / a.textLen();
  }
};

}  // namespace files::headed
