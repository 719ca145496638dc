// The steps of a TALVIX run and its error exit. Each step returns how it
// ended; anything but Flow::Next sends the run to the error exit.
#pragma once

#include "printout/talvix.hpp"

namespace talvix {

enum class Flow {
  Next,      // go on with the next step
  PassedOn,  // an error came back from a call: TALVIX's passed-on trace line
  Own,       // TALVIX found the error itself: its trace line with the error text
};

// The test after a library call.
inline Flow afterCall(const Run& run) { return run.errval(1) == 'E' ? Flow::PassedOn : Flow::Next; }

Flow askSolution(Run& run);   // the SOLUTION file, opened
Flow readSolution(Run& run);  // its blocks, the choices, the chosen columns
Flow askPrint(Run& run);      // the PRINT file, created
Flow askHeading(Run& run);    // the page heading
Flow askDecimals(Run& run);   // the number of decimal places
Flow writeReport(Run& run);   // the head, details, environment and shocks
Flow writeTables(Run& run);   // the result tables

// TALVIX's trace line and the clean-up of the open files; returns the exit
// status.
int errorExit(Run& run, Flow how);

}  // namespace talvix
