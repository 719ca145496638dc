// Start and end of a run: exit statuses 0 (normal end and error exit),
// 1 (keyboard break) and 4 (unchecked failure, see fatal.hpp).
#pragma once

namespace plat {

// Prepares the process for a run: a standard stream it was started without
// is held by the null device (input then ends at once, output fails); the
// keyboard break, a hangup, termination or quit ends the run with status 1,
// after the files marked incomplete have been deleted, unless the run was
// started with that signal ignored, which it then stays; arithmetic and
// memory faults, illegal instructions and aborts end it with a diagnostic
// and status 4, after the terminal has been given what was composed for it
// and the files marked incomplete have been deleted; a closed output pipe
// and a file-size limit show as failed writes instead of killing the
// process.
void startRun();
// Ends the open terminal line, closes the units and ends the process.
[[noreturn]] void endRun(int status);

}  // namespace plat
