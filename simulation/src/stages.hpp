// The stages of a DRUMO run and its error exit. Each stage returns how it
// ended; anything but Flow::Next sends the run to the error exit.
#pragma once

#include "simulation/drumo.hpp"

namespace drumo {

enum class Flow {
  Next,      // go on with the next step
  PassedOn,  // an error came back from a call: DRUMO's passed-on trace line
  Own,       // DRUMO found the error itself: its trace line with the error text
  OldLU,     // stage 3 read the factors of an old LU file: stage 4 is skipped
};

// The test after a library call: Flow::PassedOn when the error value marks an
// error, else Flow::Next.
inline Flow afterCall(const Run& run) {
  return run.errval(1) == 'E' ? Flow::PassedOn : Flow::Next;
}

Flow stage1Environment(Run& run);  // EQUATIONS and SOLUTION files, environment, saving
Flow stage1Shocks(Run& run);       // U, shocks, retained results, description
Flow stage2(Run& run);             // right-hand sides
Flow stage3(Run& run);             // left-hand side, or the factors of an old LU file
Flow stage4(Run& run);             // factorisation, LU file
Flow stage5(Run& run);             // SOLUTION file and its columns

// DRUMO's trace line, the clean-up of the open files; returns the exit status.
int errorExit(Run& run, Flow how);

}  // namespace drumo
