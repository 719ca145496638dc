// COMPAT: tests an old file's model identification and vector-variable table
// against the EQUATIONS file's; warns of another model name or version in
// modes "e" and "s", and reports the first incompatibility.
#include <string>

#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "files/compat.hpp"

namespace files {

namespace {

// Compares two model descriptions step by step and stops at the first difference that counts, kept
// as one Difference value. Model name and version come first, then the number of variables, then
// the name and length of each variable. Under modes "e" and "s" a differing model name or version
// only prints a warning and the comparison goes on. The outcome is returned in result as "ok" or
// "no"; an incompatibility does not by itself mark errval.
enum class Difference { None, Model, Version, Count, Name, Length };

// The line naming the old file, in every warning and report.
void oldFileLine(std::string_view oldfile) {
  plat::outFmt("  but the information on old file: " + std::string(oldfile));
}

// Serves both the warning and the final report, so its wording has to fit under either heading.
void warnModel(std::string_view suffix, std::string_view name, std::string_view oldname,
               std::string_view oldfile) {
  plat::outFree(" The ", suffix, " file shows the model as: ", name);
  oldFileLine(oldfile);
  plat::outFree(" is that the model is called: ", oldname);
}

void warnVersion(std::string_view suffix, int32 version, int32 oldversion,
                 std::string_view oldfile) {
  plat::outFree(" The ", suffix, " file shows the version number as: ", version);
  oldFileLine(oldfile);
  plat::outFree(" is that the version number is: ", oldversion);
}

void warning() {
  plat::outFmt("");
  plat::outFmt("  **WARNING** ");
}

}  // namespace

void COMPAT(std::string_view name, int32 version, int32 nvars, TextArray names,
            Span1<const int32> lengths, std::string_view oldname, int32 oldversion,
            int32 oldnvars, TextArray oldnames, Span1<const int32> oldlengths,
            std::string_view suffix, std::string_view oldfile, std::string_view mode,
            TextRef result, TextRef errval) {
  const bool lenient = mode == "e" || mode == "s";
  Difference diff = Difference::None;
  int32 var = 0;

  // model name, then version number
  bool same = false;
  dialogue::ICCHEQ(name, oldname, same, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("COMPAT");
  if (!same && lenient) {
    warning();
    warnModel(suffix, name, oldname, oldfile);
    plat::outFree("  END OF WARNING.");
  } else if (!same) {
    diff = Difference::Model;
  }
  if (diff == Difference::None && version != oldversion) {
    if (lenient) {
      warning();
      warnVersion(suffix, version, oldversion, oldfile);
      plat::outFree("  END OF WARNING.");
    } else {
      diff = Difference::Version;
    }
  }

  // the vector variables
  if (diff == Difference::None && nvars != oldnvars) diff = Difference::Count;
  for (int32 i = 1; diff == Difference::None && i <= nvars; ++i) {
    var = i;
    if (!plat::sameText(names(i), oldnames(i))) {
      diff = Difference::Name;
    } else if (lengths(i) != oldlengths(i)) {
      diff = Difference::Length;
    }
  }
  if (diff == Difference::None) {
    result.assign("ok");
    return;
  }

  // report the difference
  plat::outFmt("");
  plat::outFmt("  ??ERROR reading old economic environment.");
  plat::outFree(" Some information on the old file: ", oldfile);
  plat::outFree(" is incompatible with the corresponding ");
  plat::outFree(" information on the original ", suffix, " file.");
  plat::outFree("  ");
  switch (diff) {
    case Difference::Model:
      warnModel(suffix, name, oldname, oldfile);
      break;
    case Difference::Version:
      warnVersion(suffix, version, oldversion, oldfile);
      break;
    case Difference::Count:
      plat::outFree(" The ", suffix, " file shows the model has: ");
      plat::outFree(nvars, " vector variables ");
      oldFileLine(oldfile);
      plat::outFree(" is that there are: ", oldnvars, " vector variables.");
      break;
    case Difference::Name:
      plat::outFree(" The ", suffix, " file indicates that variable ", " number: ", var);
      plat::outFree(" has name: ", names(var));
      oldFileLine(oldfile);
      plat::outFree(" is that its name is: ", oldnames(var));
      break;
    case Difference::Length:
      plat::outFree(" The ", suffix, " file indicates that variable: ", names(var));
      plat::outFree(" has length: ", lengths(var));
      oldFileLine(oldfile);
      plat::outFree(" is that its length is: ", oldlengths(var));
      break;
    case Difference::None:
      break;
  }
  result.assign("no");
}

}  // namespace files
