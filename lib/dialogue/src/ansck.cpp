// One-letter answer from the terminal, one of the given choices.
#include <string>

#include "dialogue/answers.hpp"
#include "dialogue/helpers.hpp"

namespace dialogue {

namespace {
constexpr int32 LIMIT = 5;
}

void ANSCK(TextRef answer, std::string_view choices, TextRef errval) {
  int32 nunexp = 0;
  TSTEQI(answer.len(), 1, "E 1 130", errval);
  if (failed(errval)) return ownError("ANSCK ", errval);
  for (;;) {
    std::string line;
    const plat::ReadStatus st = terminalLine(line, errval);
    if (failed(errval)) return ownError("ANSCK ", errval);
    if (st == plat::ReadStatus::Ok) {
      answer(1) = line.empty() ? ' ' : line[0];
      if (choices.find(answer(1)) != std::string_view::npos) {
        plat::outFmt(" " + std::string(answer.view()));
        return;
      }
      plat::Text<1> swapped;
      CHCS1(answer.view(), swapped, errval);
      if (choices.find(swapped(1)) != std::string_view::npos) {
        answer(1) = swapped(1);
        plat::outFmt(" " + std::string(answer.view()));
        return;
      }
      plat::outFree(" Your choice: '", answer.view(), "' is not one of those expected.");
      if (choices.size() <= 20) {
        plat::outFree(" Your choice must be one of the following:");
        std::string list;
        for (char c : choices) (list += "  ") += c;
        plat::outFmt(list);
      }
      plat::outFree(" Please enter your choice again.");
    } else {
      reportUnreadable();
    }
    UNEXP(nunexp, LIMIT, errval);
    if (failed(errval)) return passOn("ANSCK ");
  }
}

}  // namespace dialogue
