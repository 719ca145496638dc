// TY1SL4: the details of the old solution: the SOLUTION file's name, the
// model, the verbal description, U and which solutions the file holds.
#include <algorithm>
#include <string>

#include "dialogue/errors.hpp"
#include "files/model.hpp"
#include "printout/printout.hpp"

namespace talvix {

void TY1SL4(int32 unit, std::string_view solutionName, std::string_view modelName, int32 version,
            std::string_view identifier, int32 capdesc, int32 ndesc, TextArray description, float U,
            std::string_view individualFlag, std::string_view cumulativeFlag, TextRef errval) {
  dialogue::TSTLEI(0, unit, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("TY1SL4", errval);

  // the file and the model
  plat::unitFree(unit, "  ");
  plat::unitFree(unit, " The solution file is: ", solutionName);
  files::TMODEL(unit, modelName, version, identifier, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("TY1SL4");

  // the description
  plat::unitFree(unit, "  ");
  plat::unitFree(unit, " WHAT FOLLOWS IS A VERBAL DESCRIPTION OF THE OLD SIMULATION");
  plat::unitFree(unit, "  ");
  for (int32 i = 1; i <= std::min(ndesc, capdesc); ++i)
    plat::unitFmt(unit, " " + std::string(description(i).view()));

  // U and the solutions available
  plat::unitFree(unit, "  ");
  plat::unitFree(unit, " The value of U used in LUFACT was: ", U);
  plat::unitFree(unit, "  ");
  const bool individual = individualFlag == "y";
  const bool cumulative = cumulativeFlag == "y";
  if (individual && cumulative) {
    plat::unitFree(unit, " Both individual columns and ", "cumulative solution");
    plat::unitFree(unit, " are available in this solution file.");
  } else if (individual) {
    plat::unitFree(unit, " Only individual columns are ", "available in this solution file.");
  } else if (cumulative) {
    plat::unitFree(unit, " Only cumulative solution is available ", "in this solution file.");
  } else {
    plat::unitFree(unit, " No solutions are available in this ", "solution file.");
  }
  plat::unitFree(unit, "  ");
}

}  // namespace talvix
