// Input from the terminal or from a text file on a unit: whole lines, and
// free-form numbers (items separated by blanks or a comma, "r*v" repeating a
// value, an empty item between commas leaving its value unchanged, continuing
// over lines until every value is read; a repeat reaching past the last value
// gives only the values needed, and the rest of the last line is skipped).
// A free-form read that fails or ends leaves every variable as it was.
// Units 0 and 5 mean the terminal.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/array1.hpp"
#include "platform/int32.hpp"

namespace plat {

inline constexpr int32 STDIN_UNIT = 5;

enum class ReadStatus { Ok, Error, End };

// One line without its line ending.
ReadStatus readLine(int32 unit, std::string& line);
// One line into a fixed-length text: its first characters, blank-padded.
ReadStatus readLine(int32 unit, TextRef text);

// A variable that a free-form read fills.
class FreeTarget {
 public:
  FreeTarget(int32& v) : i_(&v) {}  // NOLINT
  FreeTarget(float& v) : r_(&v) {}  // NOLINT
  int32* i_ = nullptr;
  float* r_ = nullptr;
};

ReadStatus readFree(int32 unit, std::initializer_list<FreeTarget> targets);
ReadStatus readFreeInts(int32 unit, Span1<int32> values);
ReadStatus readFreeReals(int32 unit, Span1<float> values);

// Where terminal input comes from; tests put a string in its place.
class TerminalSource {
 public:
  virtual ~TerminalSource() = default;
  virtual ReadStatus readLine(std::string& line) = 0;
};
void setTerminalSource(TerminalSource* source);  // nullptr: standard input

}  // namespace plat
