// The one-letter form argument of RWCRE and WRCRE.
#pragma once

#include <string_view>

#include "dialogue/errors.hpp"

namespace files {

enum class CreationForm { Text, Record, Bad };

inline CreationForm creationForm(std::string_view fm) {
  const char c = fm.empty() ? ' ' : fm[0];
  if (c == 'f' || c == 'F') return CreationForm::Text;
  if (c == 'u' || c == 'U') return CreationForm::Record;
  return CreationForm::Bad;
}

// The report of a bad form argument, with "EE-TYPE 1" and the trace line.
inline void reportBadForm(std::string_view own, std::string_view fm, plat::TextRef errval) {
  plat::outFree("  ");
  plat::outFree("  **ERROR in subroutine ", own);
  plat::outFree(" FM = '", fm, "'");
  errval.assign("EE-TYPE 1");
  dialogue::ownError(own, errval);
}

}  // namespace files
