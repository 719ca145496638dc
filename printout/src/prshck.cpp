// PRSHCK: lists the shocks of the relevant components, one block per vector
// variable: its name, then a line per component with its shock, a run of
// consecutive components with equal shocks folded into one line that counts
// them; pages are broken by NEWPGE.
#include <cmath>
#include <cstdio>
#include <string>

#include "dialogue/errors.hpp"
#include "listing.hpp"

namespace talvix {

namespace {

using listing::indent;

// A shock right-aligned in 17 columns with 6 decimals; asterisks when it
// does not fit.
std::string shockField(float v) {
  constexpr std::size_t width = 17;
  std::string s;
  if (std::isnan(v)) {
    s = "NaN";
  } else if (std::isinf(v)) {
    s = v < 0 ? "-Infinity" : "Infinity";
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
    s = buf;
  }
  if (s.size() > width) return std::string(width, '*');
  return std::string(width - s.size(), ' ') + s;
}

// The state of one listing.
struct Listing {
  int32 unit;
  int32 pagelen;
  TextRef errval;
  int32 lines = listing::FIRST_COUNTED_LINE;

  // Counts the next line (NEWPGE); the caller tests the error value.
  void next(std::string_view heading) { NEWPGE(unit, lines, pagelen, heading, errval); }
  void componentLine(int32 component, float shock) const {
    plat::unitFmt(unit, indent(23) + plat::intField(component, 6) + indent(6) +
                            " SHOCK = " + shockField(shock));
  }
  void runLine(int32 run) const {
    plat::unitFmt(unit, indent(33) + " next " + plat::intField(run, 6) +
                            " component(s) have the same shocks");
  }
};

}  // namespace

void PRSHCK(int32 unit, int32 pagebreak, std::string_view heading, std::string_view endtext,
            int32 nvar, TextArray names, Span1<const int32> lengths, const ComponentSet& shocked,
            int32 /*listcap*/, const ComponentSet& relevant, int32 /*nshock*/,
            Span1<const float> shocks, int32 pagelen, TextRef errval) {
  dialogue::TSTLEI(0, unit, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError("PRSHCK", errval);
  int32 ff = 0;
  QBBNF1("ff", ff, errval);
  if (dialogue::failed(errval)) return dialogue::passOn("PRSHCK");

  // the opening and the heading
  if (pagebreak > 0) {
    plat::unitFmt(unit, std::string(1, static_cast<char>(ff)));
  } else {
    plat::unitFmt(unit, "    ");
  }
  plat::unitFmt(unit, "");
  plat::unitFmt(unit, indent(20) + std::string(heading));
  plat::unitFmt(unit, "");
  plat::unitFmt(unit, "");
  Listing out{unit, pagelen, errval};

  // one block per variable with relevant components
  int32 valuePos = 0;
  int32 shockedPos = 0;
  int32 relevantPos = 0;
  for (int32 v = 1; v <= nvar; ++v) {
    const int32 len = lengths(v);
    const int32 scount = shocked.count(v);
    const int32 rcount = relevant.count(v);
    const bool partlyShocked = len > scount;
    const bool partlyRelevant = len > rcount;
    const std::string_view name = names(v).view();
    if (rcount != 0) {
      out.next("  ");
      if (dialogue::failed(errval)) return dialogue::passOn("PRSHCK");
      if (out.lines <= pagelen) plat::unitFmt(unit, indent(23) + std::string(name));

      int32 run = 0;
      bool firstOfRun = true;
      int32 previous = 0;
      float previousShock = 0.0f;
      int32 sidx = 1;
      for (int32 j = 1; j <= rcount; ++j) {
        // the component and its place among the variable's shocked ones
        const int32 comp = partlyRelevant ? relevant.list(relevantPos + j) : j;
        for (;;) {
          dialogue::TSTLEI(sidx, scount, "E 4 110", errval);
          if (dialogue::failed(errval)) return dialogue::ownError("PRSHCK", errval);
          const int32 cand = partlyShocked ? shocked.list(shockedPos + sidx) : sidx;
          if (cand == comp) break;
          ++sidx;
        }
        const float shock = shocks(valuePos + sidx);

        // fold a run of consecutive components with equal shocks
        if (!firstOfRun && comp == previous + 1 && shock == previousShock) {
          ++run;
          previous = comp;
        } else {
          if (run > 0) {
            out.next(name);
            if (dialogue::failed(errval)) return dialogue::passOn("PRSHCK");
            out.runLine(run);
          }
          out.next(name);
          if (dialogue::failed(errval)) return dialogue::passOn("PRSHCK");
          out.componentLine(comp, shock);
          previous = comp;
          previousShock = shock;
          firstOfRun = false;
          run = 0;
        }
        ++sidx;
      }
      if (run > 0) {
        out.next(name);
        if (dialogue::failed(errval)) return dialogue::passOn("PRSHCK");
        out.runLine(run);
      }
      out.next("  ");
      if (dialogue::failed(errval)) return dialogue::passOn("PRSHCK");
      plat::unitFree(unit, "  ");
    }

    // past the variable's shock values and list entries
    valuePos += scount;
    if (partlyRelevant) relevantPos += rcount;
    if (partlyShocked) shockedPos += scount;
  }

  // room for the end text, then the end text
  for (int k = 0; k < 4; ++k) {
    out.next("   ");
    if (dialogue::failed(errval)) return dialogue::passOn("PRSHCK");
  }
  plat::unitFmt(unit, "  " + std::string(endtext));
  plat::unitFmt(unit, "");
  plat::unitFmt(unit, "");
}

}  // namespace talvix
