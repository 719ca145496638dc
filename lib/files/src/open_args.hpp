// The STATUS and FORM arguments of an open, classified without regard to
// letter case (exact lengths), for OPSEQ and OPNPCR.
#pragma once

#include <string_view>

#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"

namespace files {

struct OpenArgs {
  bool old = false;
  bool fresh = false;  // "new"
  bool formatted = false;
  bool unformatted = false;
  bool valid() const { return (old || fresh) && (formatted || unformatted); }
};

// A failure of the comparison leaves "E" in errval for the caller to pass on.
inline OpenArgs classifyOpen(std::string_view status, std::string_view form, plat::TextRef errval) {
  OpenArgs a;
  dialogue::ICCHEQ(status, "old", a.old, errval);
  if (dialogue::failed(errval)) return a;
  dialogue::ICCHEQ(status, "new", a.fresh, errval);
  if (dialogue::failed(errval)) return a;
  dialogue::ICCHEQ(form, "formatted", a.formatted, errval);
  if (dialogue::failed(errval)) return a;
  dialogue::ICCHEQ(form, "unformatted", a.unformatted, errval);
  return a;
}

// The report of arguments that are none of these, with "EE- TYPE: 1" and the
// trace line of own.
inline void reportBadOpen(std::string_view own, std::string_view status, std::string_view form,
                          plat::TextRef errval) {
  plat::outFree(" ??error in ", own);
  plat::outFree(" STATUS = ", status);
  plat::outFree(" FORM = ", form);
  errval.assign("EE- TYPE: 1");
  dialogue::ownError(own, errval);
}

}  // namespace files
