// DRUMO's shock values, one per shocked component in the order of the SHCK
// set, into SHOCKVAL: all 1.0, or variable by variable a uniform value, a
// value for each component typed at the terminal or read from a shocks file
// (a text file, optionally headed by its three creation lines), or the one
// value of a macro variable.
#include <string>

#include "dialogue/answers.hpp"
#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "files/creation.hpp"
#include "stage1.hpp"

namespace drumo {

namespace {

using plat::Span1;

// The read status shown for a value in a shocks file that is not a number.
constexpr int32 STATUS_NOT_A_NUMBER = 1005;

void echo(Span1<const float> values) {
  plat::FreeLine line;
  for (int32 k = 1; k <= values.size(); ++k) line.add(values(k));
  plat::outFreeLine(line);
}

// The values of one variable from the shocks file on unit 12.
Flow fileShocks(Run& run, Span1<float> values) {
  run.open.shocks.opened();
  switch (plat::readFreeReals(SHOCKS_UNIT, values)) {
    case plat::ReadStatus::Ok:
      break;
    case plat::ReadStatus::End:
      return fileReadStop(run, SHOCKS_UNIT, files::END_OF_FILE);
    case plat::ReadStatus::Error: {
      const int32 failed = plat::readStatus(SHOCKS_UNIT);
      return fileReadStop(run, SHOCKS_UNIT, failed > 0 ? failed : STATUS_NOT_A_NUMBER);
    }
  }
  run.open.shocks.closeKept(run.errval);
  return afterCall(run.errval);
}

// A variable of more than one component: a uniform value, or one value for
// each shocked component from a shocks file or typed after "input".
Flow vectorShocks(Run& run, int32 ivar, Span1<float> values) {
  const std::string name(run.model.names(ivar).view());
  for (;;) {
    plat::outFmt(" Do you want uniform shocks for " + name + "  (y/n)?");
    dialogue::ANSCK(run.answers.uniformShocks, "yn", run.errval);
    if (failed(run.errval)) return Flow::PassedOn;
    if (run.answers.uniformShocks(1) == 'y') {
      float value = 0.0f;
      for (bool again = true; again;) {
        plat::outFmt(" Type in numerical uniform shock for " + name);
        if (Flow f = typeReals(run, Span1<float>(&value, 1), again); failed(f)) return f;
      }
      plat::outFree(value);
      values.fill(value);
      return Flow::Next;
    }

    // the name of the shocks file, or "input"
    files::FileName<SHOCKS_NAME_LENGTH> shocksFile;
    for (;;) {
      plat::outFree(" Type in full name (including suffix) of file ");
      plat::outFree("containing shocks for " + name);
      shocksFile.read(run.errval);
      if (failed(run.errval)) return Flow::PassedOn;
      if (shocksFile.length > 0) break;
      if (Flow f = reask(run, Reask::Short); failed(f)) return f;
    }
    const std::string_view typed = shocksFile.view();
    bool terminal = false;
    if (shocksFile.length == 5) dialogue::ICCHEQ(typed, "input", terminal, run.errval);
    if (failed(run.errval)) return Flow::PassedOn;
    run.answers.shocksFromTerminal = terminal ? "y" : "n";

    // the values; a failure to read them asks the uniform question again
    if (terminal) {
      plat::outFree(" Type in the ", values.size(), " numerical shocks for " + name);
      bool again = false;
      if (Flow f = typeReals(run, values, again); failed(f)) return f;
      if (again) continue;
    } else {
      bool opened = false;
      files::OPNPCR(SHOCKS_UNIT, typed, "old", "formatted", "SHOCKS", opened, run.nunexp,
                    MAX_UNEXPECTED, run.errval);
      if (failed(run.errval)) return Flow::PassedOn;
      if (!opened) continue;
      if (Flow f = fileShocks(run, values); failed(f)) return f;
    }
    echo(values);
    return Flow::Next;
  }
}

// A macro variable: its one value typed at the terminal.
Flow macroShock(Run& run, int32 ivar, Span1<float> values) {
  for (bool again = true; again;) {
    plat::outFree(" Type in numerical shock for " + std::string(run.model.names(ivar).view()));
    if (Flow f = typeReals(run, values, again); failed(f)) return f;
  }
  plat::outFree(values(1));
  return Flow::Next;
}

}  // namespace

Flow shockValues(Run& run) {
  plat::outFmt("");
  plat::outFmt("  Are all (repeat ALL) shocks equal to 1.0? (y/n)");
  dialogue::ANSCK(run.answers.allShocksOne, "yn", run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  if (run.answers.allShocksOne(1) == 'y') {
    run.shocks.SHOCKVAL.span().first(run.sets.totalShocked).fill(1.0f);
    run.shocks.nshockval = run.sets.totalShocked;
    plat::outFree(" All shocks equal 1%.");
    plat::outFree(" Total number of components shocked is: ", run.sets.totalShocked);
    return Flow::Next;
  }

  // variable by variable, the values after those stored before
  run.shocks.nshockval = 0;
  for (int32 ivar = 1; ivar <= run.model.nvar; ++ivar) {
    const int32 c = run.sets.SHCK.count(ivar);
    if (c == 0) continue;
    const Span1<float> values = run.shocks.SHOCKVAL.span().from(run.shocks.nshockval + 1).first(c);
    const Flow f = run.model.lengths(ivar) > 1 ? vectorShocks(run, ivar, values)
                                               : macroShock(run, ivar, values);
    if (failed(f)) return f;
    run.shocks.nshockval += c;
  }
  dialogue::TSTEQI(run.shocks.nshockval, run.sets.totalShocked, "E 4 170", run.errval);
  return afterCheck(run.errval);
}

}  // namespace drumo
