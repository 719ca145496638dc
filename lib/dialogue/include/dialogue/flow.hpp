// The flow of an error through the libraries and the programs. Every call
// takes the caller's error value last; a failure writes a text beginning
// with "E" into it. Right after each call the caller tests it, in one of
// three forms:
//
//   go on               nothing marks an error: the next statement
//   the callee failed   pass it on:
//                         if (failed(errval)) return passOn(OWN);
//   my own error        a check of this routine failed, or it set the text:
//                         if (failed(errval)) return ownError(OWN, errval);
//
// A routine prints its trace line as it returns, with passOn or ownError. A
// step of a routine or of a main program returns a Flow instead, and the one
// that called the steps prints the single trace line as it leaves (leave; a
// main program through its error exit):
//   if (failed(run.errval)) return Flow::PassedOn;
//   if (failed(run.errval)) return Flow::Own;
//   if (Flow f = step(run); failed(f)) return f;
#pragma once

#include <string_view>

namespace dialogue {

// How a step ended. Only Next goes on.
enum class Flow {
  Next,      // go on with the next step
  PassedOn,  // an error came back from a call: the passed-on trace line
  Own,       // the error was found here: the trace line with the error text
};

// True when the error value marks an error.
inline bool failed(std::string_view errval) { return !errval.empty() && errval[0] == 'E'; }
// True when a step did not end with Flow::Next.
inline bool failed(Flow f) { return f != Flow::Next; }

// A step's ending after its last call: Flow::PassedOn when the error value
// marks an error, else Flow::Next.
inline Flow afterCall(std::string_view errval) {
  return failed(errval) ? Flow::PassedOn : Flow::Next;
}
// The same after a check of the step's own (an assertion): Flow::Own.
inline Flow afterCheck(std::string_view errval) { return failed(errval) ? Flow::Own : Flow::Next; }

// A routine's trace line as it returns with an error: passed on, or its own
// with the error text. name is the routine's 6-character name.
void passOn(std::string_view name);
void ownError(std::string_view name, std::string_view errval);
// The trace line that ends a run of steps: passOn for Flow::PassedOn,
// ownError for Flow::Own, none for Flow::Next.
void leave(std::string_view name, Flow how, std::string_view errval);

// A main program's steps in order, each a function of its run: the first
// that does not end with Flow::Next ends them, and its flow is returned.
template <class Run, class Steps>
Flow runSteps(Run& run, const Steps& steps) {
  for (const auto step : steps)
    if (const Flow f = step(run); failed(f)) return f;
  return Flow::Next;
}

}  // namespace dialogue
