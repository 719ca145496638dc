// Deliberate ends of a run with status 4.
#include "platform/fatal.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "emergency.hpp"
#include "platform/output.hpp"
#include "platform/units.hpp"

namespace plat {

namespace {

bool ending = false;
std::string ended;  // the failure whose end is under way

void diagnostic(std::string_view what) {
  std::string msg = RUN_ENDED;
  msg += what;
  msg += '\n';
  std::fwrite(msg.data(), 1, msg.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

void fatal(std::string_view what) {
  if (!ending) {
    ending = true;
    ended = what;
    // the units first: a terminal that cannot be written comes back here
    abandonUnits();
    finishTerminalLine();
    ended.clear();
  } else if (!ended.empty()) {
    diagnostic(ended);  // the failure that was being ended when this one came
  }
  diagnostic(what);
  std::exit(EXIT_UNCHECKED);
}

void indexFault(std::string_view what, std::int64_t index, std::int64_t size) {
  std::string msg = "index out of range: ";
  msg += what;
  msg += " index " + std::to_string(index) + " outside 1.." + std::to_string(size);
  fatal(msg);
}

int32 addChecked(int32 a, int32 b) {
  int32 r;
  if (__builtin_add_overflow(a, b, &r)) fatal("integer overflow in addition");
  return r;
}

int32 subChecked(int32 a, int32 b) {
  int32 r;
  if (__builtin_sub_overflow(a, b, &r)) fatal("integer overflow in subtraction");
  return r;
}

int32 mulChecked(int32 a, int32 b) {
  int32 r;
  if (__builtin_mul_overflow(a, b, &r)) fatal("integer overflow in multiplication");
  return r;
}

}  // namespace plat
