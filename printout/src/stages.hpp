// The steps of a TALVIX run and its error exit. Each step returns how it
// ended (dialogue/flow.hpp); anything but Flow::Next sends the run to the
// error exit.
#pragma once

#include "dialogue/flow.hpp"
#include "printout/talvix.hpp"

namespace talvix {

using dialogue::afterCall;
using dialogue::afterCheck;
using dialogue::failed;
using dialogue::Flow;

// The steps after the start-up, in order.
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
