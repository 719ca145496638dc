// The steps of a DRUMO run and its error exit. Each step returns how it
// ended (dialogue/flow.hpp); anything but Flow::Next sends the run to the
// error exit.
#pragma once

#include "dialogue/flow.hpp"
#include "simulation/drumo.hpp"

namespace drumo {

using dialogue::afterCall;
using dialogue::afterCheck;
using dialogue::failed;
using dialogue::Flow;

// The steps after the start-up, in order.
Flow stage1Environment(Run& run);  // EQUATIONS and SOLUTION files, environment, saving
Flow stage1Shocks(Run& run);       // U, shocks, retained results, description
Flow stage2(Run& run);             // right-hand sides
Flow stage3(Run& run);             // left-hand side, or the factors of an old LU file
Flow stage4(Run& run);             // factorisation, LU file (none after an old LU file)
Flow stage5(Run& run);             // SOLUTION file and its columns

// DRUMO's trace line and the clean-up of the open files; returns the exit
// status.
int errorExit(Run& run, Flow how);

// ---- what the stages share

// The hand-over lines of the stages: an empty line and "  BEGIN STAGE n.",
// then "  "; an empty line and "  END OF STAGE n.".
void beginStage(int32 n);
void endStage(int32 n);

// The three ways DRUMO asks one of its own questions again; each counts one
// unexpected answer against the run's limit.
enum class Reask {
  Short,      // an empty file name or an unreadable number
  Long,       // an unusable old-file name, after "?Error reading input."
  CountOnly,  // a rejection whose message the stage has written
};
// Flow::Next: ask the current question again; Flow::PassedOn: the answer
// after the limit, the run ends.
Flow reask(Run& run, Reask form);

// The stop DRUMO writes itself for a failed read on a unit; returns
// Flow::Own with the error text set. status: END_OF_FILE or the read's
// positive status.
Flow fileReadStop(Run& run, int32 unit, int32 status);

// The line " Retained " + kind + " (" + suffix + ") file called:  " + name,
// after an empty line.
void reportRetained(std::string_view kind, std::string_view suffix, std::string_view name);

}  // namespace drumo
