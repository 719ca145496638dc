// The digest of everything that LUFACT and LUSOLV leave for their caller on
// one case: status, solver state, factors up to DIAGEND, IRN, KEEPLU, W,
// the message lines and, when the factors are usable, both solutions with
// the residual and the work array after each solve.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cases.hpp"

namespace golden {

// 64-bit FNV-1a over the bytes of the values added, little-endian. Every
// NaN counts as one value: which of two NaN operands an operation passes on
// depends on the order in which the compiler hands them to the processor.
class Digest {
 public:
  void bytes(const void* p, std::size_t n);
  void add(std::int32_t v) { bytes(&v, sizeof v); }
  void add(float v);
  void add(const std::string& s);
  std::string hex() const;

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

// Runs the case from the initial solver state and returns its digest; the
// status of each LUFACT call goes to statuses.
std::string runCase(const Case& c, std::vector<int32>& statuses);

}  // namespace golden
