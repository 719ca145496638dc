// Reads from the terminal with the stop at end of input: the read's status,
// and at end of input the stop lines and the error text as well; the lines
// after an answer that cannot be used.
#include "dialogue/answers.hpp"

namespace dialogue {

namespace {

plat::ReadStatus stopAtEnd(plat::ReadStatus st, TextRef errval) {
  if (st == plat::ReadStatus::End) reportEndOfInput(errval);
  return st;
}

}  // namespace

plat::ReadStatus terminalLine(std::string& line, TextRef errval) {
  return stopAtEnd(plat::readLine(plat::TERMINAL, line), errval);
}

plat::ReadStatus terminalLine(TextRef line, TextRef errval) {
  return stopAtEnd(plat::readLine(plat::TERMINAL, line), errval);
}

plat::ReadStatus terminalFree(std::initializer_list<plat::FreeTarget> targets, TextRef errval) {
  return stopAtEnd(plat::readFree(plat::TERMINAL, targets), errval);
}

plat::ReadStatus terminalReals(plat::Span1<float> values, TextRef errval) {
  return stopAtEnd(plat::readFreeReals(plat::TERMINAL, values), errval);
}

void reportUnreadable() {
  plat::outFmt("");
  plat::outFmt("  ?Error reading input ");
  plat::outFmt("");
  plat::outFmt("  PLEASE CHECK THE INPUT AND RE-ENTER");
}

}  // namespace dialogue
