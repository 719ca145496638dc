/*
 * Routes the platform layer's terminal through one object that serves input from a string and
 * collects output in another. Registration is global, so two instances must not overlap:
 * destroying either clears both hooks.
 */
#include "terminal.hpp"

namespace testsupport {

FakeTerminal::FakeTerminal(std::string_view input) : input_(input) {
  // Comes before the sink is replaced, so a line left open earlier is not ended inside this
  // capture.
  plat::finishTerminalLine();
  plat::setTerminalSink(this);
  plat::setTerminalSource(this);
}

FakeTerminal::~FakeTerminal() {
  plat::setTerminalSink(nullptr);
  plat::setTerminalSource(nullptr);
}

std::string FakeTerminal::output() {
  plat::finishTerminalLine();
  return out_;
}

plat::ReadStatus FakeTerminal::readLine(std::string& line) {
  if (pos_ >= input_.size()) return plat::ReadStatus::End;
  const std::size_t nl = input_.find('\n', pos_);
  // An unterminated last line still counts: "a\n\nb" gives "a", "", "b", then End.
  const std::size_t end = nl == std::string::npos ? input_.size() : nl;
  line = input_.substr(pos_, end - pos_);
  pos_ = nl == std::string::npos ? input_.size() : nl + 1;
  return plat::ReadStatus::Ok;
}

std::string lines(std::initializer_list<std::string_view> ls) {
  std::string s;
  for (std::string_view l : ls) (s += l) += '\n';
  return s;
}

std::string ownTrace(std::string_view name, std::string_view errtext) {
  return "\n (ERROR RETURN FROM ROUTINE: " + std::string(plat::Text<6>(name).view()) + ")\n (" +
         std::string(errtext) + ")\n\n";
}

std::string passTrace(std::string_view name) {
  return "\n (ERROR RETURN FROM ROUTINE: " + std::string(plat::Text<6>(name).view()) + ")\n\n";
}

}  // namespace testsupport
