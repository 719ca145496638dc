// The error value, trace lines, assertions and the count of unexpected
// answers.
//
// Every operation takes the caller's error value (a fixed-length text) last.
// A failure writes a text beginning with "E" into it and prints a trace line;
// success leaves it unchanged. Names passed to the trace-line printers are
// 6-character texts. The tests after a call are in flow.hpp.
#pragma once

#include <cstdint>
#include <string_view>

#include "dialogue/flow.hpp"
#include "platform/platform.hpp"

namespace dialogue {

using plat::int32;
using plat::TextRef;

// Trace line of a routine passing on an error it received.
void PERET(std::string_view name);
// Trace line of a routine that found the error itself, with the error text.
void PERETM(std::string_view name, std::string_view errval);

// Readable form of a check code ("E 1 110" becomes
// "E--TYPE: 1  POSITION: 110") into the error value.
void DCDEV(std::string_view chkcod, TextRef errval);

// Assertions: first = second, first <= second, and texts equal (the shorter
// extended with blanks). A failure reports, prints the trace line and writes
// the expanded check code.
void TSTEQI(int32 first, int32 second, std::string_view chkcod, TextRef errval);
void TSTLEI(int32 first, int32 second, std::string_view chkcod, TextRef errval);
void TSTEQC(std::string_view ch1, std::string_view ch2, std::string_view chkcod, TextRef errval);

// Counts one unexpected answer; past the limit, prints the stop lines and
// sets the error value to "E".
void UNEXP(int32& nunexp, int32 maxunx, TextRef errval);

// The opening lines of a stop for a capacity that is too small: "  ",
// " **STOP because must increase the parameter " + name, " to at least " +
// the number needed (12 columns); the caller's own lines follow.
void reportCapacityStop(std::string_view capname, std::int64_t needed);
// The whole stop for a capacity that is too small: the opening lines above,
// what + the number needed, "  ", and "E--TYPE: 3" in the error value (the
// caller prints its trace line).
void capacityExceeded(std::string_view capname, int32 needed, std::string_view what,
                      TextRef errval);

// The stop lines for end of input on the terminal, and the error text
// "E--END OF FILE DURING READ"; the caller prints its trace line.
void reportEndOfInput(TextRef errval);

}  // namespace dialogue
