// TALVIX's dialogue: the SOLUTION file, the reading of its blocks with the
// choices made inside it, the PRINT file, the page heading and the number of
// decimal places. An answer that cannot be used is counted and the same
// question asked again.
#include <memory>
#include <string>

#include "dialogue/answers.hpp"
#include "dialogue/compsets.hpp"
#include "dialogue/errors.hpp"
#include "files/creation.hpp"
#include "printout/printout.hpp"
#include "stages.hpp"

namespace talvix {

namespace {

// An unusable answer: the complaint and one unexpected answer counted.
// Flow::Next: ask the question again.
Flow inputError(Run& run) {
  dialogue::reportUnreadable();
  dialogue::UNEXP(run.nunexp, MAX_UNEXPECTED, run.errval);
  return afterCall(run.errval);
}

// A file question: its two lines, the name, and the file opened under the
// name's legal part and the suffix, asked again until it is open.
using Opener = void (*)(Run& run, std::string_view name, bool& opened);
Flow askFile(Run& run, std::string_view before, std::string_view after, std::string_view second,
             TypedName& typed, std::string_view suffix, files::ExitFile& file, Opener open) {
  for (;;) {
    plat::outFmt("");
    plat::outFmt(std::string(before) + std::string(suffix) + std::string(after));
    plat::outFmt(second);
    typed.read(run.errval);
    if (failed(run.errval)) return Flow::PassedOn;
    if (typed.length == 0) {
      if (const Flow f = inputError(run); failed(f)) return f;
      continue;
    }
    run.fileNames.full.assign(typed.view(), suffix);
    bool opened = false;
    open(run, run.fileNames.full.view(), opened);
    if (opened) file.opened();
    if (failed(run.errval)) return Flow::PassedOn;
    if (opened) return Flow::Next;
  }
}

}  // namespace

Flow askSolution(Run& run) {
  return askFile(run, " Type in the full name of the old SOLUTION (", ") file you",
                 "  wish to use.", run.fileNames.solution, files::layout::SOLUTION_SUFFIX,
                 run.open.solution, [](Run& r, std::string_view name, bool& opened) {
                   files::OPNPCR(SOLUTION_UNIT, name, "old", "unformatted", "SOLUTION", opened,
                                 r.nunexp, MAX_UNEXPECTED, r.errval);
                 });
}

Flow readSolution(Run& run) {
  // RDSL4's work space (13 kB), on the heap
  struct Work {
    Array1<float, MMAXAVAILENDOG> column;
    Array1<int32, MMAXAVAILENDOG> flags;
    Array1<int32, MMAXLENVECT> marks;
  };
  const auto work = std::make_unique<Work>();
  constexpr Menu menu{"am1fsw", "printed"};
  RDSL4(SOLUTION_UNIT, run.old, "it", menu, menu, menu, run.chosen, run.table(), work->column,
        work->flags, work->marks, LINE_WIDTH, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;

  // what the report prints
  const Choices& c = run.chosen;
  const auto copy = [&](const ComponentSet& from, ComponentSet& to) {
    dialogue::EQPTR(run.old.model.nvar, from.count.span(), MMAXLIST, from.nlist, from.list.span(),
                    to.count.span(), to.nlist, to.list.span(), run.errval);
    return afterCall(run.errval);
  };
  if (c.kind == "i") {
    if (const Flow f = copy(c.columns, run.printedColumns); failed(f)) return f;
    if (const Flow f = copy(c.rows, run.printedRows); failed(f)) return f;
    run.nrows = c.nrows;
    run.ncolumns = c.ncolumns;
    return Flow::Next;
  }
  if (const Flow f = copy(c.cumulativeRows, run.printedRows); failed(f)) return f;
  run.ncolumns = 1;
  run.nrows = c.ncumulativeRows;
  const auto table = run.table();
  for (int32 r = 1; r <= run.nrows; ++r) table(r, 1) = work->column(r);
  return Flow::Next;
}

Flow askPrint(Run& run) {
  return askFile(run, " Type in the full name of the new PRINT (", ") file to", "  be created.",
                 run.fileNames.print, files::layout::PRINT_SUFFIX, run.open.print,
                 [](Run& r, std::string_view name, bool& opened) {
                   OPPRCR(PRINT_UNIT, name, "PRINT", opened, r.nunexp, MAX_UNEXPECTED, r.errval);
                 });
}

Flow askHeading(Run& run) {
  for (;;) {
    plat::outFmt("");
    plat::outFmt(" Type in the heading to go on each page of the PRINT (" +
                 std::string(files::layout::PRINT_SUFFIX) + ") file.");
    const plat::ReadStatus st = dialogue::terminalLine(run.heading.ref(), run.errval);
    if (failed(run.errval)) return Flow::Own;
    if (st == plat::ReadStatus::Ok) break;
    if (const Flow f = inputError(run); failed(f)) return f;
  }
  plat::outFmt(" Page heading is: " + std::string(run.heading.view()));
  return Flow::Next;
}

Flow askDecimals(Run& run) {
  for (;;) {
    plat::outFmt("");
    plat::outFmt("  Type in the number of decimal places wanted.");
    plat::outFmt(" (Maximum allowed is: " + plat::intField(MAX_DECIMALS, 3) + ")");
    run.NDEC = 0;
    const plat::ReadStatus st = dialogue::terminalFree({run.NDEC}, run.errval);
    if (failed(run.errval)) return Flow::Own;
    if (st == plat::ReadStatus::Ok) break;
    if (const Flow f = inputError(run); failed(f)) return f;
  }
  if (run.NDEC < 0) run.NDEC = 0;
  if (run.NDEC > MAX_DECIMALS) {
    run.NDEC = MAX_DECIMALS;
    plat::outFmt(" Number of decimal places truncated to: " + plat::intField(MAX_DECIMALS, 3) +
                 ".");
  } else {
    plat::outFmt(" Number of decimal places is: " + plat::intField(run.NDEC, 3) + ".");
  }
  return Flow::Next;
}

}  // namespace talvix
