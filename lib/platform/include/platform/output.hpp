// Output lines, to the terminal or to a text file on a unit.
//
// A formatted line begins with its carriage-control character. On the
// terminal it is interpreted: blank a new line, "0" one blank line first,
// "2".."9" that many blank lines first, "1" a new line with a form feed,
// "+" back to the start of the current line, "&" the current line continued,
// anything else a new line; an empty formatted line is an empty line.
// A free-form line is a list of items written from its first character:
// texts as they are, integers in 12 columns, reals in 15 columns; an item
// that would end past column 80 starts a new line.
//
// Terminal rendering: a line's ending is written when the next line begins,
// before the terminal is read and at exit, so that "+" can go back over the
// line just written with a carriage return.
//
// On a file every line is written as composed, first character included,
// ending with CR LF. Units 0 and 6 mean the terminal.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "platform/int32.hpp"

namespace plat {

inline constexpr int32 TERMINAL = 0;
inline constexpr int32 STDOUT_UNIT = 6;
inline constexpr int32 FREE_WIDTH = 80;

// The 12-column form of an integer item.
std::string freeInt(int32 v);
// An integer right-aligned in a field of the given width; asterisks when it
// does not fit.
std::string intField(int32 v, int32 width);
// The 15-column form of a real item: fixed with 6 significant digits and 4
// trailing blanks for magnitudes in [0.1, 1000000), else 0.ddddddE+dd.
std::string freeReal(float v);

// The items of one free-form line.
class FreeLine {
 public:
  FreeLine& add(std::string_view s);
  FreeLine& add(int32 v) { return add(freeInt(v)); }
  FreeLine& add(float v) { return add(freeReal(v)); }
  // Items of other types are a mistake of the caller.
  template <class T>
    requires(!std::same_as<T, int32> && !std::same_as<T, float> &&
             !std::convertible_to<T, std::string_view>)
  FreeLine& add(T) = delete;

  // The lines it shows: items wrapped at column 80.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// Formatted line to the terminal.
void outFmt(std::string_view line);
// Formatted line to a unit (0 and 6 are the terminal).
void unitFmt(int32 unit, std::string_view line);

void outFreeLine(const FreeLine& line);
void unitFreeLine(int32 unit, const FreeLine& line);

template <class... Items>
FreeLine makeFree(const Items&... items) {
  FreeLine f;
  (f.add(items), ...);
  return f;
}
// Free-form line of the given items to the terminal.
template <class... Items>
void outFree(const Items&... items) {
  outFreeLine(makeFree(items...));
}
// Free-form line of the given items to a unit.
template <class... Items>
void unitFree(int32 unit, const Items&... items) {
  unitFreeLine(unit, makeFree(items...));
}

// Ends the open terminal line and flushes: before a read and at exit.
void finishTerminalLine();

// Where terminal output goes and input comes from. The default is the
// process's standard output and input; tests put strings in their place.
class TerminalSink {
 public:
  virtual ~TerminalSink() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void flush() = 0;
};
void setTerminalSink(TerminalSink* sink);  // nullptr: standard output

}  // namespace plat
