// In-process terminal for tests: input lines from a string, output captured.
#pragma once

#include <string>
#include <string_view>

#include "platform/input.hpp"
#include "platform/output.hpp"

namespace testsupport {

// While it lives, the terminal reads the given input and writes into a
// string; at the end the input runs out (end of input).
class FakeTerminal : public plat::TerminalSink, public plat::TerminalSource {
 public:
  explicit FakeTerminal(std::string_view input = {});
  ~FakeTerminal() override;
  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;

  // Everything shown so far, the open line ended.
  std::string output();
  // Input lines not read yet.
  std::string remainingInput() const { return input_.substr(pos_); }

  void write(std::string_view bytes) override { out_ += bytes; }
  void flush() override {}
  plat::ReadStatus readLine(std::string& line) override;

 private:
  std::string input_;
  std::size_t pos_ = 0;
  std::string out_;
};

// Lines joined with "\n", each ended by it.
std::string lines(std::initializer_list<std::string_view> ls);

// The trace line of a routine that found the error itself, as shown.
std::string ownTrace(std::string_view name, std::string_view errtext);
// The trace line of a routine passing an error on, as shown.
std::string passTrace(std::string_view name);

}  // namespace testsupport
