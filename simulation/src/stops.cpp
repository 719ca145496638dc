// The stop DRUMO writes itself for end of file or a failed read on a unit;
// it ends the run with DRUMO's own error.
#include "dialogue/errors.hpp"
#include "files/records.hpp"
#include "stages.hpp"

namespace drumo {

Flow fileReadStop(Run& run, int32 unit, int32 status) {
  files::reportReadFailure(unit, status, run.errval);
  return Flow::Own;
}

}  // namespace drumo
