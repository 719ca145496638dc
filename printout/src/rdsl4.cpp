// RDSL4: reads a SOLUTION file for printing: the descriptive blocks, the
// kind of results and the columns and rows chosen by the user, and the
// chosen solution columns, read forward through INDS or CUMS.
#include <initializer_list>
#include <string>

#include "dialogue/answers.hpp"
#include "dialogue/compsets.hpp"
#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "dialogue/menus.hpp"
#include "files/headed.hpp"
#include "files/layouts.hpp"
#include "files/sequential.hpp"
#include "printout/printout.hpp"

namespace talvix {

namespace {

namespace layout = files::layout;

using dialogue::afterCall;
using dialogue::afterCheck;
using dialogue::failed;
using dialogue::Flow;

constexpr std::string_view OWN = "RDSL4 ";

// What one call reads with, besides its arguments.
struct Reading {
  int32 unit;
  OldSolution& old;
  Span1<int32> flags;
  Span1<int32> work;
  int32 linewidth;
  TextRef errval;
  Text<4> tagbuf;
};

// A capacity check: value against capacity, with the stop lines naming it
// (capacityExceeded, whose error RDSL4 passes on).
Flow checkCapacity(int32 value, int32 capacity, std::string_view capname, std::string_view what,
                   TextRef errval) {
  if (value <= capacity) return Flow::Next;
  dialogue::capacityExceeded(capname, value, what, errval);
  return afterCall(errval);
}

// An assertion of equality.
Flow checkEqual(int32 a, int32 b, std::string_view code, TextRef errval) {
  dialogue::TSTEQI(a, b, code, errval);
  return afterCheck(errval);
}

// Empties everything that the reading fills.
void empty(OldSolution& old, Choices& chosen) {
  old.cumulativeFlag = " ";
  old.individualFlag = " ";
  chosen.kind = " ";
  for (ComponentSet* s : {&old.OREX, &old.ORND, &old.SHCK, &old.INEX, &old.INND, &old.CMND,
                          &chosen.columns, &chosen.rows, &chosen.cumulativeRows}) {
    s->count.fill(0);
    s->nlist = 0;
  }
  old.model.lengths.fill(0);
  old.nshock = 0;
  chosen.ncolumns = 0;
  chosen.nrows = 0;
  chosen.ncumulativeRows = 0;
}

// The kind of results, from the availability flags (and the user).
Flow decideKind(std::string_view itbchoice, const OldSolution& old, Choices& chosen,
                TextRef errval) {
  const bool individual = old.individualFlag == "y";
  const bool cumulative = old.cumulativeFlag == "y";
  plat::outFmt("");
  if (individual && cumulative) {
    plat::outFmt(" Both INDIVIDUAL column solutions and");
    plat::outFmt("  cumulative solution (i.e. TOTALS) are available");
    plat::outFmt("   in this SOLUTION file.");
    if (itbchoice == "b") {
      chosen.kind = "b";
      return Flow::Next;
    }
    plat::outFree("  ");
    plat::outFree(" Input:      t    if cumulative solution", " (i.e. TOTALS) wanted");
    plat::outFree(" or input:   i      if INDIVIDUAL ", "columns wanted.");
    dialogue::ANSCK(chosen.kind, "it", errval);
    return afterCall(errval);
  }
  if (individual) {
    plat::outFmt(" Only INDIVIDUAL column solutions are available");
    plat::outFmt("   in this SOLUTION file.");
    chosen.kind = "i";
    return Flow::Next;
  }
  if (cumulative) {
    plat::outFmt(" Only a cumulative solution (i.e. TOTALS) is available");
    plat::outFmt("   in this SOLUTION file.");
    chosen.kind = "t";
    return Flow::Next;
  }
  plat::outFmt(" No solutions are available");
  plat::outFmt("   in this SOLUTION file.");
  errval.assign("E--NO SOLUTIONS AVAILABLE");
  return Flow::Own;
}

// One set menu of the reading, and the capacity its choice must fit.
struct SetChoice {
  std::string_view kind;  // the menu's word for the available set
  Menu menu;
  ComponentSet& available;
  ComponentSet& result;
  int32& nchosen;
  std::string_view told;  // the line telling the choice of the single letter "a"
  int32 capacity;
  std::string_view capname;
  std::string_view what;  // the line of a capacity stop
};

// The menus in order, then the capacities in the same order.
Flow choose(Reading& rd, std::initializer_list<SetChoice> choices) {
  OldSolution& old = rd.old;
  for (const SetChoice& c : choices) {
    dialogue::CHSBST(c.kind, c.menu.tobe, c.menu.letters, old.model.nvar,
                     plat::textArray(old.model.names), old.model.lengths.span(), MMAXLIST,
                     "MMAXLIST", c.available.count.span(), c.available.nlist,
                     c.available.list.span(), c.result.count.span(), c.result.nlist,
                     c.result.list.span(), c.nchosen, MMAXLENVECT, rd.work, rd.linewidth,
                     rd.errval);
    if (failed(rd.errval)) return Flow::PassedOn;
    if (c.menu.letters == "a") {
      plat::outFmt("");
      plat::outFmt(" " + std::string(c.told));
    }
  }
  for (const SetChoice& c : choices)
    if (Flow f = checkCapacity(c.nchosen, c.capacity, c.capname, c.what, rd.errval); failed(f))
      return f;
  return Flow::Next;
}

// The number of components of a retained set, within the capacity of one
// solution column, and the selector of the chosen rows within it.
Flow select(Reading& rd, const ComponentSet& universe, const ComponentSet& subset, int32 nsubset,
            int32& n, std::string_view universeCode, std::string_view subsetCode) {
  OldSolution& old = rd.old;
  dialogue::INTTOT(old.model.nvar, old.model.nvar, universe.count.span(), n, rd.errval);
  if (failed(rd.errval)) return Flow::PassedOn;
  if (Flow f = checkCapacity(n, MMAXAVAILENDOG, "MMAXAVAILENDOG",
                             " Number of values in a solution column is ", rd.errval);
      failed(f))
    return f;
  int32 usize = 0;
  int32 ssize = 0;
  dialogue::SBSET(old.model.nvar, old.model.lengths.span(), universe.count.span(), MMAXLIST,
                  universe.nlist, universe.list.span(), subset.count.span(), subset.nlist,
                  subset.list.span(), MMAXAVAILENDOG, MMAXLENVECT, rd.flags, usize, ssize, rd.work,
                  rd.errval);
  if (failed(rd.errval)) return Flow::PassedOn;
  if (Flow f = checkEqual(usize, n, universeCode, rd.errval); failed(f)) return f;
  return checkEqual(ssize, nsubset, subsetCode, rd.errval);
}

// The block of solution columns and its count record, which must be n.
Flow openBlock(Reading& rd, std::string_view label, int32 n, std::string_view code) {
  files::POSFIL(rd.unit, label, rd.tagbuf, rd.errval);
  if (failed(rd.errval)) return Flow::PassedOn;
  int32 count = 0;
  const int32 st = files::readCountRecord(rd.unit, rd.tagbuf, count);
  if (st != 0) {
    files::reportReadFailure(rd.unit, st, rd.errval);
    return Flow::Own;
  }
  return checkEqual(count, n, code, rd.errval);
}

// One solution column into the work column; it must hold n values.
Flow readColumn(Reading& rd, int32 variable, int32 component, Span1<float> column, int32 n,
                std::string_view code) {
  POSVC(rd.unit, variable, component, layout::TAG, rd.tagbuf, rd.errval);
  if (failed(rd.errval)) return Flow::PassedOn;
  int32 nread = 0;
  files::R1R1BD(rd.unit, MMAXAVAILENDOG, "MMAXAVAILENDOG", column, 1, nread, layout::TAG, rd.tagbuf,
                rd.errval);
  if (failed(rd.errval)) return Flow::PassedOn;
  return checkEqual(nread, n, code, rd.errval);
}

// The chosen individual columns, their chosen rows into the results table.
Flow readIndividual(Reading& rd, Choices& chosen, Span2<float> results, Span1<float> column) {
  OldSolution& old = rd.old;
  int32 n = 0;
  if (Flow f = select(rd, old.INND, chosen.rows, chosen.nrows, n, "E 4 260", "E 4 270"); failed(f))
    return f;
  if (Flow f = openBlock(rd, layout::INDS, n, "E 2 300"); failed(f)) return f;
  int32 p = 0;
  int32 done = 0;
  for (int32 v = 1; v <= old.model.nvar; ++v) {
    const int32 c = chosen.columns.count(v);
    if (c == 0) continue;
    const int32 len = old.model.lengths(v);
    for (int32 k = 1; k <= c; ++k) {
      const int32 comp = c == len ? k : chosen.columns.list(p + k);
      if (Flow f = readColumn(rd, v, comp, column, n, "E 4 310"); failed(f)) return f;
      int32 r = 0;
      for (int32 j = 1; j <= n; ++j) {
        if (rd.flags(j) == 0) continue;
        ++r;
        results(r, done + 1) = column(j);
      }
      if (Flow f = checkEqual(r, chosen.nrows, "E 4 320", rd.errval); failed(f)) return f;
      ++done;
    }
    if (c < len) p += c;
  }
  if (Flow f = checkEqual(done, chosen.ncolumns, "E 4 330", rd.errval); failed(f)) return f;
  return checkEqual(p, chosen.columns.nlist, "E 4 340", rd.errval);
}

// The cumulative column, its chosen rows moved to the front.
Flow readCumulative(Reading& rd, Choices& chosen, Span1<float> column) {
  int32 m = 0;
  if (Flow f = select(rd, rd.old.CMND, chosen.cumulativeRows, chosen.ncumulativeRows, m,
                      "E 4 240", "E 4 245");
      failed(f))
    return f;
  if (Flow f = openBlock(rd, layout::CUMS, m, "E 4 270"); failed(f)) return f;
  if (Flow f = readColumn(rd, 0, 0, column, m, "E 4 280"); failed(f)) return f;
  int32 r = 0;
  for (int32 j = 1; j <= m; ++j) {
    if (rd.flags(j) == 0) continue;
    ++r;
    column(r) = column(j);
  }
  return checkEqual(r, chosen.ncumulativeRows, "E 4 290", rd.errval);
}

// The steps of RDSL4 after the arguments are taken.
Flow readSolution(Reading& rd, std::string_view ITBCHOICE, Menu columnsMenu, Menu rowsMenu,
                  Menu cumulativeMenu, Choices& chosen, Span2<float> results,
                  Span1<float> workColumn) {
  OldSolution& old = rd.old;
  const TextRef errval = rd.errval;

  // the descriptive blocks
  empty(old, chosen);
  RDTSL4(rd.unit, old, layout::TAG, rd.tagbuf, errval);
  if (failed(errval)) return Flow::PassedOn;
  if (ITBCHOICE != "it" && ITBCHOICE != "b") {
    plat::outFree("  ");
    plat::outFree(" **STOP because unexpected choice given in ", OWN);
    plat::outFree(" ITBCHOICE = '", ITBCHOICE, "'");
    errval.assign("E--UNEXPECTED ITBCHOICE");
    return Flow::Own;
  }

  // the kind, the columns and the rows
  if (Flow f = decideKind(ITBCHOICE, old, chosen, errval); failed(f)) return f;
  const bool individual = chosen.kind == "i" || chosen.kind == "b";
  const bool cumulative = chosen.kind == "t" || chosen.kind == "b";
  if (individual) {
    const Flow f = choose(
        rd, {{"individually-retained exogenous", columnsMenu, old.INEX, chosen.columns,
              chosen.ncolumns, " All individually-retained exogenous columns kept.", MMAXNCOL,
              "MMAXNCOL", " Number of columns chosen to be printed is "},
             {"individually-retained endogenous", rowsMenu, old.INND, chosen.rows, chosen.nrows,
              " All individually-retained endogenous variables kept.", MMAXNROW, "MMAXNROW",
              " Number of rows chosen to be printed is "}});
    if (failed(f)) return f;
  }
  if (cumulative) {
    const Flow f = choose(
        rd, {{"cumulatively-retained endogenous", cumulativeMenu, old.CMND, chosen.cumulativeRows,
              chosen.ncumulativeRows, " All cumulatively-retained endogenous variables kept.",
              MMAXAVAILENDOG, "MMAXAVAILENDOG",
              " Number of cumulative rows chosen to be printed is "}});
    if (failed(f)) return f;
  }

  // the chosen solution columns
  if (individual) {
    if (Flow f = readIndividual(rd, chosen, results, workColumn); failed(f)) return f;
  }
  if (cumulative) return readCumulative(rd, chosen, workColumn);
  return Flow::Next;
}

}  // namespace

void RDSL4(int32 unit, OldSolution& old, std::string_view ITBCHOICE, Menu columnsMenu,
           Menu rowsMenu, Menu cumulativeMenu, Choices& chosen, Span2<float> results,
           Span1<float> workColumn, Span1<int32> flags, Span1<int32> work, int32 linewidth,
           TextRef errval) {
  Reading rd{unit, old, flags, work, linewidth, errval, {}};
  const Flow f = readSolution(rd, ITBCHOICE, columnsMenu, rowsMenu, cumulativeMenu, chosen,
                              results, workColumn);
  dialogue::leave(OWN, f, errval);
}

}  // namespace talvix
