// The result tables of the PRINT file: the row and column descriptors, the
// TOTALS column of individual results, and the pages of each block of
// columns, rows that repeat the row above folded into one line.
#include <algorithm>
#include <string>

#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "printout/printout.hpp"
#include "stages.hpp"

namespace talvix {

namespace {

constexpr int32 PAGE_LENGTH = 58;
constexpr int32 TABLE_LINE = 78;
constexpr int32 LABEL_FIELD = 11;     // columns 1 .. 11: a blank and the label
constexpr int32 COMPONENT_FIELD = 5;  // columns 12 .. 16: a blank and 4 digits
constexpr int32 VALUES_START = 17;
constexpr int32 VALUE_GAP = 8;  // a value field is NDEC + 8 columns
constexpr int32 TOTALS_COMPONENT = 100000;
constexpr float TOTALS_SHOCK = 1.0e8f;

// One table writer's layout and position.
struct Tables {
  Run& run;
  bool individual;
  int32 iw;           // width of a value column
  int32 perBlock;     // value columns in one block
  int32 rowsPerPage;  // counted lines of one page
  int32 ff = 0;       // the form-feed character
  Text<TABLE_LINE> line;
  int32 page = 0;

  TextRef errval() { return run.errval.ref(); }

  // the line blanked
  Flow blank() {
    dialogue::INITCH(line, " ", errval());
    return afterCall(run.errval);
  }
  // one blank and the table line's columns up to the block's last value
  void write(int32 columns) {
    const int32 end = VALUES_START - 1 + columns * iw;
    plat::unitFmt(PRINT_UNIT,
                  " " + std::string(line.view().substr(0, static_cast<std::size_t>(end))));
  }
  static void twoBlanks() { plat::unitFree(PRINT_UNIT, "  "); }
};

// The descriptors of the rows, and for individual results those of the
// columns with the TOTALS column.
// One set's descriptors; their number must be expected.
template <int32 N, int32 M>
Flow describe(Run& run, const ComponentSet& set, int32 capacity, Array1<Text<N>, M>& labels,
              Array1<int32, M>& variables, Array1<int32, M>& components, int32 expected,
              std::string_view code) {
  const OldSolution& old = run.old;
  int32 n = 0;
  FILLC(old.model.nvar, old.model.lengths.span(), plat::textArray(run.old.model.names), set,
        MMAXLIST, capacity, n, plat::textArray(labels), variables, components, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  dialogue::TSTEQI(n, expected, code, run.errval);
  return afterCheck(run.errval);
}

Flow descriptors(Run& run, bool individual) {
  if (const Flow f = describe(run, run.printedRows, MMAXNROW, run.rowLabel, run.rowVariable,
                              run.rowComponent, run.nrows, "E 4 210");
      failed(f) || !individual)
    return f;
  if (const Flow f = describe(run, run.printedColumns, MMAXNCOL, run.columnLabel,
                              run.columnVariable, run.columnComponent, run.ncolumns, "E 4 220");
      failed(f))
    return f;
  const OldSolution& old = run.old;
  int32 n = 0;
  FILLSH(old.model.nvar, old.model.lengths.span(), run.printedColumns, MMAXLIST, old.SHCK,
         MMAXSHOCK, old.nshock, old.shocks.span(), MMAXNCOL, n, run.columnShock, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  dialogue::TSTEQI(n, run.ncolumns, "E 4 230", run.errval);
  if (failed(run.errval)) return Flow::Own;

  // the TOTALS column: the row sums of the others, in column order
  ++run.ncolumns;
  if (run.ncolumns > MMAXNCOL) {
    dialogue::reportCapacityStop("MMAXNCOL ", run.ncolumns);
    plat::outFree(" Total number of columns to be printed is ", run.ncolumns);
    plat::outFree("(This includes the final column giving totals over all others.)");
    plat::outFree("  ");
    run.errval = "E--TYPE: 3";
    return Flow::Own;
  }
  const int32 last = run.ncolumns;
  run.columnLabel(last) = "TOTALS";
  run.columnVariable(last) = 0;
  run.columnComponent(last) = TOTALS_COMPONENT;
  run.columnShock(last) = TOTALS_SHOCK;
  const auto table = run.table();
  for (int32 r = 1; r <= run.nrows; ++r) {
    float sum = 0.0f;
    for (int32 c = 1; c < last; ++c) sum += table(r, c);
    table(r, last) = sum;
  }
  return Flow::Next;
}

// A new page: the form feed, the page number and heading, the column heads.
Flow startPage(Tables& t, int32 offset, int32 columns) {
  Run& run = t.run;
  ++t.page;
  plat::unitFmt(PRINT_UNIT, std::string(1, static_cast<char>(t.ff)));
  Tables::twoBlanks();
  plat::unitFmt(PRINT_UNIT, "  PAGE " + plat::intField(t.page, 4) + std::string(7, ' ') +
                                std::string(run.heading.view()));
  for (int k = 0; k < 3; ++k) Tables::twoBlanks();
  if (t.individual) {
    if (Flow f = t.blank(); failed(f)) return f;
    PRCH(MMAXNCOL, plat::textArray(run.columnLabel), offset + 1, columns, t.iw, 8, 6, t.line,
         VALUES_START, t.errval());
    if (failed(run.errval)) return Flow::PassedOn;
    t.write(columns);
    Tables::twoBlanks();
    if (Flow f = t.blank(); failed(f)) return f;
    PRIG(MMAXNCOL, run.columnComponent, offset + 1, columns, t.iw, 5, 4, t.line, VALUES_START,
         t.errval());
    if (failed(run.errval)) return Flow::PassedOn;
    t.write(columns);
    Tables::twoBlanks();
    if (Flow f = t.blank(); failed(f)) return f;
    PRRM(1, MMAXNCOL, {run.columnShock.data(), 1, MMAXNCOL}, 1, offset + 1, columns, t.iw, run.NDEC,
         VALUE_GAP, 1, t.line, VALUES_START, t.errval());
    if (failed(run.errval)) return Flow::PassedOn;
    t.write(columns);
    Tables::twoBlanks();
    Tables::twoBlanks();
    return Flow::Next;
  }
  for (std::string_view head : {"CUMULATIVE", " SOLUTION "}) {
    if (Flow f = t.blank(); failed(f)) return f;
    Array1<Text<10>, 1> label;
    label(1) = head;
    PRCH(1, plat::textArray(label), 1, 1, t.iw, 10, 4, t.line, VALUES_START, t.errval());
    if (failed(run.errval)) return Flow::PassedOn;
    t.write(columns);
  }
  Tables::twoBlanks();
  return Flow::Next;
}

// Row r repeats the row above: same label, the next component, and equal
// values in every column.
bool sameAsAbove(Run& run, int32 r) {
  if (run.rowLabel(r).view() != run.rowLabel(r - 1).view()) return false;
  if (run.rowComponent(r) != run.rowComponent(r - 1) + 1) return false;
  const auto table = run.table();
  for (int32 c = 1; c <= run.ncolumns; ++c)
    if (table(r, c) != table(r - 1, c)) return false;
  return true;
}

// The line for the run of rows skipped up to row last.
Flow runLine(Tables& t, int32 last, int32 count) {
  Run& run = t.run;
  QBSAME(PRINT_UNIT, t.line, MMAXNROW, plat::textArray(run.rowLabel), last, LABEL_FIELD,
         ROW_LABEL_LENGTH, 1, COMPONENT_FIELD, 6, run.rowComponent(last), count, 5, t.errval());
  return afterCall(run.errval);
}

// Row r in the columns of the block.
Flow writeRow(Tables& t, int32 r, int32 offset, int32 columns) {
  Run& run = t.run;
  if (Flow f = t.blank(); failed(f)) return f;
  PRCH(MMAXNROW, plat::textArray(run.rowLabel), r, 1, LABEL_FIELD, ROW_LABEL_LENGTH, 1, t.line, 1,
       t.errval());
  if (failed(run.errval)) return Flow::PassedOn;
  PRIG(MMAXNROW, run.rowComponent, r, 1, COMPONENT_FIELD, 4, 1, t.line, LABEL_FIELD + 1,
       t.errval());
  if (failed(run.errval)) return Flow::PassedOn;
  PRRM(MMAXNROW, MMAXNCOL, {run.results.data(), MMAXNROW, MMAXNCOL}, r, offset + 1, columns, t.iw,
       run.NDEC, VALUE_GAP, 1, t.line, VALUES_START, t.errval());
  if (failed(run.errval)) return Flow::PassedOn;
  t.write(columns);
  return Flow::Next;
}

// One block of columns through all rows, page by page.
Flow writeBlock(Tables& t, int32 offset, int32 columns) {
  Run& run = t.run;
  int32 done = 0;
  int32 skipped = 0;
  int32 onPage = 0;
  const auto newPage = [&] {
    onPage = 0;
    return startPage(t, offset, columns);
  };
  if (Flow f = newPage(); failed(f)) return f;
  while (done < run.nrows) {
    const int32 r = done + 1;
    if (done >= 1 && sameAsAbove(run, r)) {
      ++skipped;
      ++done;
    } else {
      // the run before this row, then a blank line before a new variable;
      // either may fill the page, and the row goes to the next one
      if (skipped > 0) {
        if (Flow f = runLine(t, done, skipped); failed(f)) return f;
        skipped = 0;
        if (++onPage == t.rowsPerPage) {
          if (Flow f = newPage(); failed(f)) return f;
          continue;
        }
      }
      if (onPage > 0 && done >= 1 && run.rowLabel(r).view() != run.rowLabel(r - 1).view()) {
        Tables::twoBlanks();
        if (++onPage == t.rowsPerPage) {
          if (Flow f = newPage(); failed(f)) return f;
          continue;
        }
      }
      if (Flow f = writeRow(t, r, offset, columns); failed(f)) return f;
      ++done;
      ++onPage;
    }
    if (done < run.nrows && onPage == t.rowsPerPage) {
      if (Flow f = newPage(); failed(f)) return f;
    }
  }
  return skipped == 0 ? Flow::Next : runLine(t, done, skipped);
}

}  // namespace

Flow writeTables(Run& run) {
  const bool individual = run.chosen.kind == "i";
  if (const Flow f = descriptors(run, individual); failed(f)) return f;
  const int32 iw = run.NDEC + 14;
  Tables t{run,
           individual,
           iw,
           (TABLE_LINE - VALUES_START + 1) / iw,
           PAGE_LENGTH - (individual ? 12 : 8),
           0,
           {},
           0};
  QBBNF1("ff", t.ff, run.errval);
  if (failed(run.errval)) return Flow::PassedOn;
  for (int32 offset = 0; offset < run.ncolumns;) {
    const int32 columns = std::min(t.perBlock, run.ncolumns - offset);
    if (Flow f = writeBlock(t, offset, columns); failed(f)) return f;
    offset += columns;
  }
  return Flow::Next;
}

}  // namespace talvix
