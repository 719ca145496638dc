// Assertions on integers and texts that turn a check code into the error
// value when they fail.
#include <string>

#include "dialogue/errors.hpp"

namespace dialogue {

namespace {

// A check code must begin with "E"; otherwise the assertion refuses to test.
bool badCheckCode(std::string_view own, std::string_view chkcod, TextRef errval) {
  // An empty check code is read as a blank and so refused.
  const char first = chkcod.empty() ? ' ' : chkcod[0];
  if (first == 'E') return false;
  plat::outFree(" !!WARNING in ", own);
  plat::outFree(" ERRVAL(1:1)='", std::string(1, first), "'");
  plat::outFree(" ERRVAL = '", chkcod, "'");
  // Only the first character is overwritten; that is enough for failed() to see an error, though
  // the rest of errval keeps its old text.
  if (errval.len() >= 1) errval(1) = 'E';
  return true;
}

}  // namespace

// The check code is tested before the values, so a code without a leading "E" marks an error even
// when the integers are equal. On a real mismatch DCDEV comes last and puts the expanded code into
// errval.
void TSTEQI(int32 first, int32 second, std::string_view chkcod, TextRef errval) {
  if (badCheckCode("TSTEQI", chkcod, errval)) return;
  if (first == second) return;
  PERET("TSTEQI");
  plat::outFree(" Two unequal integers should have been equal.");
  plat::outFree(" Their values are: ", first, second);
  plat::outFree("  ");
  DCDEV(chkcod, errval);
}

// Equal values pass. Callers pair two calls for a range: (1, c) and then (c, l) accept c only from
// 1 to l.
void TSTLEI(int32 first, int32 second, std::string_view chkcod, TextRef errval) {
  if (badCheckCode("TSTLEI", chkcod, errval)) return;
  if (first <= second) return;
  PERET("TSTLEI");
  plat::outFree(" One integer with value ", first);
  plat::outFree(" should not have been greater than ", second);
  plat::outFree("  ");
  DCDEV(chkcod, errval);
}

void TSTEQC(std::string_view ch1, std::string_view ch2, std::string_view chkcod, TextRef errval) {
  // Unequal lengths bring a warning but no error; the comparison still decides, so "ok" against
  // "ok" followed by blanks passes.
  if (ch1.size() != ch2.size()) {
    plat::outFree(" !!WARNING IN ", "TSTEQC");
    plat::outFree(" Unequal lengths in ", "TSTEQC");
    plat::outFree(" LEN(CH1) = ", static_cast<int32>(ch1.size()));
    plat::outFree(" LEN(CH2) = ", static_cast<int32>(ch2.size()));
  }
  if (badCheckCode("TSTEQC", chkcod, errval)) return;
  if (plat::sameText(ch1, ch2)) return;
  PERET("TSTEQC");
  plat::outFree(" Unequal character variables should have been equal.");
  plat::outFree(" Their values are: ");
  plat::outFmt(" " + std::string(ch1));
  plat::outFmt(" " + std::string(ch2));
  plat::outFree("  ");
  DCDEV(chkcod, errval);
}

}  // namespace dialogue
