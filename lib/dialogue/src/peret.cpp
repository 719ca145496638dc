// Trace lines of a routine returning with an error.
#include <algorithm>
#include <string>

#include "dialogue/errors.hpp"

namespace dialogue {

namespace {
// Prints the trace an error leaves on its way up through the routines: ownError shows the error
// text with the routine's name, passOn the name alone. Both return true on an error, which tells
// the caller to stop.
std::string traceLine(std::string_view name) {
  return "  (ERROR RETURN FROM ROUTINE: " + std::string(plat::Text<6>(name).view()) + ")";
}
}  // namespace

void PERET(std::string_view name) {
  plat::outFmt("");
  plat::outFmt(traceLine(name));
  plat::outFmt("");
}

void PERETM(std::string_view name, std::string_view errval) {
  plat::outFmt("");
  plat::outFmt(traceLine(name));
  // The lower bound of 1 keeps the cut from being empty for a blank text.
  const int32 last = std::max<int32>(plat::lastNonBlank(errval), 1);
  plat::outFmt("  (" + std::string(errval.substr(0, static_cast<std::size_t>(last))) + ")");
  plat::outFmt("");
}

bool passOn(std::string_view name, std::string_view errval) {
  if (!failed(errval)) return false;
  PERET(name);
  return true;
}

bool ownError(std::string_view name, std::string_view errval) {
  if (!failed(errval)) return false;
  PERETM(name, errval);
  return true;
}

}  // namespace dialogue
