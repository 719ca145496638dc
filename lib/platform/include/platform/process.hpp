// Start and end of a run: exit statuses 0 (normal end and error exit),
// 1 (keyboard break) and 4 (unchecked failure, see fatal.hpp).
#pragma once

namespace plat {

// Installs the keyboard-break handler; a closed output pipe then shows as a
// failed write instead of killing the process.
void startRun();
// Ends the open terminal line, closes the units and ends the process.
[[noreturn]] void endRun(int status);

}  // namespace plat
