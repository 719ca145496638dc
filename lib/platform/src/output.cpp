// Output lines: terminal rendering of carriage control, free-form items,
// lines on text files.
#include "platform/output.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "emergency.hpp"
#include "platform/fatal.hpp"
#include "platform/units.hpp"

namespace plat {

namespace {

// Standard output through a buffer of its own, written with write(2), so
// that a fault handler can still write the bytes already composed.
class StdoutSink : public TerminalSink {
 public:
  void write(std::string_view bytes) override {
    while (!bytes.empty()) {
      if (used_ == BUF) flush();
      const std::size_t n = std::min(bytes.size(), static_cast<std::size_t>(BUF - used_));
      std::memcpy(buf_ + used_, bytes.data(), n);
      std::atomic_signal_fence(std::memory_order_release);
      used_ = used_ + static_cast<int>(n);
      bytes.remove_prefix(n);
    }
  }
  void flush() override {
    if (!drain()) fatal("write to the terminal failed");
  }
  // Writes the buffer out, after what others wrote to standard output
  // through the C library; false when the write fails.
  bool drain() {
    std::fflush(stdout);
    const int n = used_;
    used_ = 0;
    return writeAll(STDOUT_FILENO, buf_, static_cast<unsigned long>(n));
  }
  void emergency() const noexcept {
    writeAll(STDOUT_FILENO, buf_, static_cast<unsigned long>(used_));
  }

 private:
  static constexpr int BUF = 4096;
  char buf_[BUF] = {};
  volatile std::sig_atomic_t used_ = 0;
};

StdoutSink stdoutSink;
TerminalSink* sink = &stdoutSink;
// a line has been written without its ending
volatile std::sig_atomic_t lineOpen = 0;

// At the end of the process the terminal gets what it is still owed, also
// when a program returns from main without ending the run.
struct FinishAtExit {
  FinishAtExit() = default;
  FinishAtExit(const FinishAtExit&) = delete;
  FinishAtExit& operator=(const FinishAtExit&) = delete;
  ~FinishAtExit() {
    if (sink != &stdoutSink) return;
    const bool ok = stdoutSink.drain() && (lineOpen == 0 || writeAll(STDOUT_FILENO, "\n", 1));
    lineOpen = 0;
    if (ok) return;
    static constexpr char failed[] = "write to the terminal failed\n";
    writeAll(STDERR_FILENO, RUN_ENDED, sizeof RUN_ENDED - 1);
    writeAll(STDERR_FILENO, failed, sizeof failed - 1);
    _exit(EXIT_UNCHECKED);
  }
};
FinishAtExit finishAtExit;

// Ends the open line, if any, so that the next text starts a new line.
void newLine() {
  if (lineOpen != 0) sink->write("\n");
}

void termText(std::string_view text) {
  sink->write(text);
  lineOpen = 1;
}

void termFormatted(std::string_view line) {
  if (line.empty()) {
    newLine();
    termText("");
    return;
  }
  const char cc = line[0];
  const std::string_view text = line.substr(1);
  switch (cc) {
    case '+':
      if (lineOpen != 0) sink->write("\r");
      termText(text);
      return;
    case '&':
      termText(text);
      return;
    case '0':
      newLine();
      sink->write("\n");
      termText(text);
      return;
    case '1':
      newLine();
      sink->write("\f");
      termText(text);
      return;
    default:
      newLine();
      if (cc >= '2' && cc <= '9') sink->write(std::string(static_cast<std::size_t>(cc - '0'), '\n'));
      termText(text);
      return;
  }
}

bool isTerminal(int32 unit) { return unit == TERMINAL || unit == STDOUT_UNIT; }

void fileLine(int32 unit, std::string_view line) {
  if (!isOpen(unit)) fatal("write to unit " + std::to_string(unit) + ", which is not open");
  std::string bytes(line);
  bytes += "\r\n";
  putBytes(unit, bytes.data(), bytes.size());
}

std::string rightAlign(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

}  // namespace

std::string freeInt(int32 v) { return rightAlign(std::to_string(v), 12); }

std::string intField(int32 v, int32 width) {
  const std::string digits = std::to_string(v);
  const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
  if (digits.size() > w) return std::string(w, '*');
  return rightAlign(digits, w);
}

std::string freeReal(float v) {
  if (std::isnan(v)) return rightAlign("NaN", 15);
  if (std::isinf(v)) return rightAlign(v < 0 ? "-Infinity" : "Infinity", 15);
  // six significant digits, rounded once from the exact value
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.5e", static_cast<double>(std::fabs(v)));
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 5);
  const int e = std::atoi(buf + 8);  // value = d.ddddd * 10^e
  std::string num = std::signbit(v) && v != 0.0f ? "-" : "";
  if (v != 0.0f && e >= -1 && e <= 5) {
    if (e == -1) {
      num += "0." + digits;
    } else {
      const auto intDigits = static_cast<std::size_t>(e + 1);
      num += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
    }
    return rightAlign(num, 11) + "    ";
  }
  const int exp = v == 0.0f ? 0 : e + 1;
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
  num += "0." + (v == 0.0f ? std::string("000000") : digits) + tail;
  return rightAlign(num, 15);
}

FreeLine& FreeLine::add(std::string_view s) {
  if (lines_.empty()) lines_.emplace_back();
  std::string& cur = lines_.back();
  if (!cur.empty() && cur.size() + s.size() > static_cast<std::size_t>(FREE_WIDTH)) {
    lines_.emplace_back(s);
  } else {
    cur += s;
  }
  return *this;
}

void outFmt(std::string_view line) { termFormatted(line); }

void unitFmt(int32 unit, std::string_view line) {
  if (isTerminal(unit)) {
    termFormatted(line);
  } else {
    fileLine(unit, line);
  }
}

void outFreeLine(const FreeLine& line) { unitFreeLine(TERMINAL, line); }

void unitFreeLine(int32 unit, const FreeLine& line) {
  if (line.lines().empty()) {
    unitFreeLine(unit, FreeLine().add(""));
    return;
  }
  for (const std::string& l : line.lines()) {
    if (isTerminal(unit)) {
      newLine();
      termText(l);
    } else {
      fileLine(unit, l);
    }
  }
}

void finishTerminalLine() {
  newLine();
  lineOpen = 0;
  sink->flush();
}

void setTerminalSink(TerminalSink* s) {
  sink = s != nullptr ? s : &stdoutSink;
  lineOpen = 0;
}

void emergencyTerminal() noexcept {
  stdoutSink.emergency();
  if (lineOpen != 0 && sink == &stdoutSink) writeAll(STDOUT_FILENO, "\n", 1);
}

}  // namespace plat
