// Prints a stretch of an integer list compactly: runs of three or more
// consecutive numbers as "M - N", other numbers one by one, separated by ", ",
// wrapped into lines of a given length, on the terminal or an output unit.
// Helpers: PRSEQN places a run, PRDASH a range, PRNUMB a number, NUMLEN
// counts digits. The line buffer's first character always stays blank.
#include <cstdint>
#include <string>

#include "dialogue/numlists.hpp"
#include "menulines.hpp"

namespace dialogue {

namespace {

constexpr int32 MAXLINE = 200;
using Buffer = plat::Text<MAXLINE>;

// The buffer as one output line: two blanks and its ll characters.
void writeOut(int32 unit, const Buffer& linbuf, int32 ll) {
  plat::unitFmt(unit, lines::join("  ", linbuf.view().substr(0, static_cast<std::size_t>(ll))));
}

void startLine(Buffer& linbuf, int32 ll, int32& nfree) {
  linbuf = "";
  nfree = ll - 1;
}

bool holdsSomething(int32 ll, int32 nfree) { return nfree < ll - 1; }
int32 nextFree(int32 ll, int32 nfree) { return ll - nfree + 1; }

// Puts one character at the next free position.
void put(Buffer& linbuf, int32 ll, int32& nfree, char c) {
  linbuf(nextFree(ll, nfree)) = c;
  --nfree;
}

// Number of decimal digits of a number below 1000000.
int32 NUMLEN(int32 number, TextRef errval) {
  if (number >= 1000000) {
    plat::outFree(" ***ERROR***3 in PRNUMB");
    plat::outFree(" *** Too big number");
    errval.assign("E--TYPE: 1");
    ownError("NUMLEN", errval);
    return 0;
  }
  int32 digits = 1;
  for (int32 limit = 10; number >= limit && digits < 6; limit *= 10) ++digits;
  return digits;
}

// Places one number, after ", " when sep is 1 and the buffer holds something;
// a number that leaves no position free goes to a new line.
void PRNUMB(int32 unit, int32 number, int32 sep, int32 ll, int32& nfree, Buffer& linbuf,
            TextRef errval) {
  if (number < 0) {
    plat::outFree(" ***ERROR***2 in PRNUMB");
    plat::outFree(" *** Negative number is not expected");
    errval.assign("E--TYPE: 1");
    return ownError("PRNUMB", errval);
  }
  if (holdsSomething(ll, nfree) && sep == 1) {
    put(linbuf, ll, nfree, ',');
    if (nfree > 0) put(linbuf, ll, nfree, ' ');
  }
  const int32 d = NUMLEN(number, errval);
  if (failed(errval)) return passOn("PRNUMB");
  if (d + 1 > nfree) {
    writeOut(unit, linbuf, ll);
    startLine(linbuf, ll, nfree);
  }
  for (char c : std::to_string(number)) put(linbuf, ll, nfree, c);
}

// Places the range "M - N"; a range that does not fit goes whole to a new
// line, the line before it ending with ",".
void PRDASH(int32 unit, int32 m, int32 n, int32 ll, int32& nfree, Buffer& linbuf, TextRef errval) {
  const int32 dm = NUMLEN(m, errval);
  if (failed(errval)) return passOn("PRDASH");
  const int32 dn = NUMLEN(n, errval);
  if (failed(errval)) return passOn("PRDASH");
  const int32 need = 6 + dm + dn;
  if (nfree < need) {
    if (holdsSomething(ll, nfree)) linbuf(nextFree(ll, nfree)) = ',';
    writeOut(unit, linbuf, ll);
    startLine(linbuf, ll, nfree);
  }
  PRNUMB(unit, m, 1, ll, nfree, linbuf, errval);
  if (failed(errval)) return passOn("PRDASH");
  for (char c : std::string_view(" - ")) put(linbuf, ll, nfree, c);
  PRNUMB(unit, n, 2, ll, nfree, linbuf, errval);
  if (failed(errval)) return passOn("PRDASH");
}

// Places the run list(first .. last); the last run writes the buffer out.
void PRSEQN(int32 unit, Span1<const int32> list, int32 first, int32 last, int32 ll, int32& nfree,
            Buffer& linbuf, int32 lastRun, TextRef errval) {
  if (last - first + 1 >= 3) {
    PRDASH(unit, list(first), list(last), ll, nfree, linbuf, errval);
    if (failed(errval)) return passOn("PRSEQN");
  } else {
    for (int32 i = first; i <= last; ++i) {
      PRNUMB(unit, list(i), 1, ll, nfree, linbuf, errval);
      if (failed(errval)) return passOn("PRSEQN");
    }
  }
  if (lastRun == 1) writeOut(unit, linbuf, ll);
}

}  // namespace

void PRCMP(int32 unit, int32 dim, Span1<const int32> list, int32 n, int32 offset, int32 linelen,
           TextRef errval) {
  // check the arguments
  TSTLEI(0, unit, "E 1 100", errval);
  if (failed(errval)) return ownError("PRCMP ", errval);
  TSTLEI(0, offset, "E 1 110", errval);
  if (failed(errval)) return ownError("PRCMP ", errval);
  TSTLEI(1, n, "E 1 120", errval);
  if (failed(errval)) return ownError("PRCMP ", errval);
  TSTLEI(plat::addChecked(offset, n), dim, "E 1 130", errval);
  if (failed(errval)) return ownError("PRCMP ", errval);
  TSTLEI(1, linelen, "E 1 140", errval);
  if (failed(errval)) return ownError("PRCMP ", errval);
  const int32 ll = linelen > MAXLINE ? MAXLINE : linelen;
  Buffer linbuf;
  int32 nfree = 0;
  startLine(linbuf, ll, nfree);

  // cut the entries into runs of consecutive numbers
  const int32 last = offset + n;
  int32 start = offset + 1;
  for (int32 i = offset + 1; i <= last; ++i) {
    const bool runEnds = i == last || static_cast<std::int64_t>(list(i + 1)) !=
                                          static_cast<std::int64_t>(list(i)) + 1;
    if (!runEnds) continue;
    PRSEQN(unit, list, start, i, ll, nfree, linbuf, i == last ? 1 : 0, errval);
    if (failed(errval)) return passOn("PRCMP ");
    start = i + 1;
  }
}

}  // namespace dialogue
