// The stops DRUMO writes itself: end of input at the terminal, and end of
// file or a failed read on a unit. Both end the run with DRUMO's own error.
#include "dialogue/errors.hpp"
#include "files/records.hpp"
#include "stages.hpp"

namespace drumo {

Flow endOfInputStop(Run& run) {
  dialogue::reportEndOfInput(run.errval);
  return Flow::Own;
}

Flow fileReadStop(Run& run, int32 unit, int32 status) {
  files::reportReadFailure(unit, status, run.errval);
  return Flow::Own;
}

}  // namespace drumo
