// Input lines and free-form numbers from the terminal or a text unit.
#include "platform/input.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/output.hpp"
#include "platform/units.hpp"

namespace plat {

namespace {

// Turns terminal or unit input into whole lines and list-directed values, handing results back as
// a ReadStatus. The public readLine picks the path: terminal units go through the replaceable
// source, other units byte by byte through getByte, and both paths drop the line ending. The
// readFree functions wrap their variables as targets for readItems, which pulls as many lines as
// it needs, splits them into items and converts each one. Variables change only after the last
// item has converted.
class StdinSource : public TerminalSource {
 public:
  ReadStatus readLine(std::string& line) override {
    line.clear();
    for (;;) {
      const int c = std::getc(stdin);
      if (c == EOF) {
        if (std::ferror(stdin) != 0) {
          std::clearerr(stdin);
          // a closed standard input is the end of input, not a read error
          if (errno != EBADF) return ReadStatus::Error;
          any_ = false;
          return ReadStatus::End;
        }
        // A last line without a newline still counts as Ok; End is reported only when no byte came
        // before the end.
        return line.empty() && !any_ ? ReadStatus::End : done(line);
      }
      any_ = true;
      if (c == '\n') return done(line);
      line += static_cast<char>(c);
    }
  }

 private:
  ReadStatus done(std::string& line) {
    any_ = false;
    // Removes one carriage return, so "12\r\n" and "12\n" both give "12".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return ReadStatus::Ok;
  }
  bool any_ = false;
};

StdinSource stdinSource;
TerminalSource* source = &stdinSource;

bool isTerminal(int32 unit) { return unit == TERMINAL || unit == STDIN_UNIT; }

ReadStatus fileLine(int32 unit, std::string& line) {
  if (!isOpen(unit)) fatal("read from unit " + std::to_string(unit) + ", which is not open");
  line.clear();
  bool any = false;
  for (;;) {
    const int32 c = getByte(unit);
    if (c == END_OF_FILE) {
      // For the bytes "a\nb" the calls give "a", then "b", then End; an empty line before the end
      // is Ok, not End.
      if (!any) return ReadStatus::End;
      break;
    }
    if (c == READ_FAILED) return ReadStatus::Error;
    any = true;
    if (c == '\n') break;
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return ReadStatus::Ok;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool parseInt(std::string_view s, int32& out) {
  std::string_view d = s;
  if (!d.empty() && (d[0] == '+' || d[0] == '-')) d.remove_prefix(1);
  // strtoll would skip leading blanks and stop quietly at trailing text, so the digits are checked
  // first. This also refuses an empty text or a lone sign.
  if (!allDigits(d)) return false;
  errno = 0;
  const std::string text(s);
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // Accepts -2147483648 but refuses 2147483648, leaving out untouched.
  if (errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int32>(v);
  return true;
}

// [sign] digits [. [digits]] | [sign] . digits, then [eEdD [sign] digits]
bool parseReal(std::string_view s, float& out) {
  std::string text(s);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mant = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mant;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++mant;
  }
  // Digits on either side of the point suffice: "5." and ".5" pass, "." does not.
  if (mant == 0) return false;
  if (i < text.size()) {
    char& e = text[i];
    if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return false;
    // strtof does not know the d exponent, so "1.5D3" is rewritten to "1.5e3" and gives 1500.
    e = 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!allDigits(std::string_view(text).substr(i))) return false;
  }
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  // Overflow is refused, while a value too small for a float is accepted as strtof returns it.
  if (std::isinf(v)) return false;
  out = v;
  return true;
}

// One value being read: the variable's value until the read replaces it.
struct Pending {
  bool isInt;
  int32 i;
  float r;
};

bool store(Pending& p, std::string_view value) {
  if (p.isInt) return parseInt(value, p.i);
  return parseReal(value, p.r);
}

// The values are read into copies and stored only when all of them have
// been read, so that a read that fails leaves every variable as it was.
ReadStatus readItems(int32 unit, const std::vector<FreeTarget>& targets) {
  std::vector<Pending> values;
  values.reserve(targets.size());
  for (const FreeTarget& t : targets)
    values.push_back(t.i_ != nullptr ? Pending{true, *t.i_, 0.0f} : Pending{false, 0, *t.r_});
  std::size_t k = 0;
  const std::size_t n = targets.size();
  // Kept across lines, so a comma opening the next line still belongs to the value before it. With
  // three targets, "1,,3" sets the first and third and leaves the second.
  bool afterValue = false;  // a value was read since the last comma
  std::string line;
  while (k < n) {
    const ReadStatus st = readLine(unit, line);
    if (st != ReadStatus::Ok) return st;
    std::size_t pos = 0;
    // Text left on the line once the last value is filled is dropped; a later read starts on a
    // fresh line.
    while (k < n) {
      while (pos < line.size() && isBlank(line[pos])) ++pos;
      if (pos == line.size()) break;
      if (line[pos] == ',') {
        if (!afterValue) ++k;  // empty item: value unchanged
        afterValue = false;
        ++pos;
        continue;
      }
      std::size_t end = pos;
      while (end < line.size() && !isBlank(line[end]) && line[end] != ',') ++end;
      std::string_view item = std::string_view(line).substr(pos, end - pos);
      pos = end;
      afterValue = true;
      std::size_t repeat = 1;
      if (const std::size_t star = item.find('*'); star != std::string_view::npos) {
        int32 r = 0;
        if (!allDigits(item.substr(0, star)) || !parseInt(item.substr(0, star), r) || r < 1)
          return ReadStatus::Error;
        // a repeat reaching past the values asked for gives those needed
        repeat = std::min(static_cast<std::size_t>(r), n - k);
        item = item.substr(star + 1);
        // With three targets, "2*,7" skips two and stores 7 in the third; afterValue is already
        // true, so the comma does not skip another.
        if (item.empty()) {  // r empty items
          k += repeat;
          continue;
        }
      }
      // The item is converted anew for each target, because one repeat may cover both integers and
      // reals.
      for (std::size_t j = 0; j < repeat; ++j)
        if (!store(values[k++], item)) return ReadStatus::Error;
    }
  }
  for (std::size_t j = 0; j < n; ++j) {
    if (values[j].isInt) {
      *targets[j].i_ = values[j].i;
    } else {
      *targets[j].r_ = values[j].r;
    }
  }
  return ReadStatus::Ok;
}

}  // namespace

ReadStatus readLine(int32 unit, std::string& line) {
  if (isTerminal(unit)) {
    // Ends and flushes pending terminal output first, so a prompt is visible before the read
    // waits.
    finishTerminalLine();
    return source->readLine(line);
  }
  return fileLine(unit, line);
}

ReadStatus readLine(int32 unit, TextRef text) {
  std::string line;
  const ReadStatus st = readLine(unit, line);
  // On End or Error text keeps its former content.
  if (st == ReadStatus::Ok) text.assign(line);
  return st;
}

ReadStatus readFree(int32 unit, std::initializer_list<FreeTarget> targets) {
  return readItems(unit, std::vector<FreeTarget>(targets));
}

ReadStatus readFreeInts(int32 unit, Span1<int32> values) {
  std::vector<FreeTarget> t;
  // Span1 is indexed from 1. An empty span gives no targets, and readItems then returns Ok without
  // consuming a line.
  for (int32 i = 1; i <= values.size(); ++i) t.emplace_back(values(i));
  return readItems(unit, t);
}

ReadStatus readFreeReals(int32 unit, Span1<float> values) {
  std::vector<FreeTarget> t;
  for (int32 i = 1; i <= values.size(); ++i) t.emplace_back(values(i));
  return readItems(unit, t);
}

// Only the pointer is kept, so s must outlive its use as the source; null restores standard input.
void setTerminalSource(TerminalSource* s) { source = s != nullptr ? s : &stdinSource; }

}  // namespace plat
