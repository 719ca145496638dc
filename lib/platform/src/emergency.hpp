// The platform's own parts of a deliberate end: what the terminal is owed,
// the files marked incomplete, and the handlers of faults that arrive as
// signals. The emergency routines are async-signal-safe: they allocate
// nothing, take no lock and write with write(2).
#pragma once

namespace plat {

// Opens every diagnostic of a deliberate end on standard error.
inline constexpr char RUN_ENDED[] = " **RUN ENDED: ";

// Writes the terminal bytes already composed and the open line's ending.
void emergencyTerminal() noexcept;
// Deletes the files marked incomplete.
void emergencyUnlinkIncomplete() noexcept;
// Writes the n bytes at s to the descriptor; false when it takes not all.
bool writeAll(int fd, const char* s, unsigned long n) noexcept;

// Arithmetic and memory faults, illegal instructions and aborts end the run
// with the diagnostic and status 4.
void installFaultHandlers();

}  // namespace plat
