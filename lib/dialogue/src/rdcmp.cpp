// Reads a list of component numbers from the terminal: single numbers and
// ranges "M - N", separated by blanks or commas, over as many lines as are
// needed, stored one after another from a given position of the caller's array.
// Helpers: SMTYPE classifies a character, CHCONI converts a run of digits,
// PONE stores one number, PRANGE a range.
#include <string>

#include "dialogue/answers.hpp"
#include "dialogue/numlists.hpp"
#include "menulines.hpp"

namespace dialogue {

namespace {

constexpr int32 MAXLINE = 200;
constexpr int32 MAXDIGITS = 6;

// character classes
constexpr int32 BLANK = 1;
constexpr int32 COMMA = 2;
constexpr int32 DASH = 3;
constexpr int32 DIGIT = 4;
constexpr int32 ENDLINE = 5;
constexpr int32 OTHER = 6;

// scanner states: 1 between items, 2 in the first number, 3 after it and a
// blank, 4 after the dash, 5 in the second number, 6 after it and a blank,
// 7 syntax error
constexpr int32 SYNTAX = 7;

// codes of a rejected line
constexpr int32 BADCHAR = 1;
constexpr int32 BADSYNTAX = 2;
constexpr int32 TOOBIG = 3;
constexpr int32 TOOMANY = 4;
constexpr int32 FALLING = 5;

// next state by current state and class
constexpr int32 TRANSITIONS[7][6] = {
    {1, 7, 7, 2, 1, 7}, {3, 1, 4, 2, 1, 7}, {3, 1, 4, 1, 1, 7}, {4, 7, 7, 5, 7, 7},
    {6, 1, 7, 5, 1, 7}, {6, 1, 7, 1, 1, 7}, {7, 7, 7, 7, 7, 7}};

int32 nextState(int32 state, int32 cls) { return TRANSITIONS[state - 1][cls - 1]; }

void SMTYPE(char ch, int32& cls, TextRef /*errval*/) {
  if (ch == ' ') {
    cls = BLANK;
  } else if (ch == ',') {
    cls = COMMA;
  } else if (ch == '-') {
    cls = DASH;
  } else if (ch >= '0' && ch <= '9') {
    cls = DIGIT;
  } else {
    cls = OTHER;
  }
}

// The value of the digits line(first .. last); code 3 for more than 6 digits.
void CHCONI(std::string_view line, int32 first, int32 last, int32& value, int32& code,
            TextRef /*errval*/) {
  code = 0;
  if (last - first + 1 > MAXDIGITS) {
    code = TOOBIG;
    return;
  }
  int32 v = 0;
  for (int32 pos = first; pos <= last; ++pos) v = v * 10 + (line[static_cast<std::size_t>(pos - 1)] - '0');
  value = v;
}

void PONE(int32 /*dim*/, Span1<int32> array, int32 count, int32 first, int32 number,
          int32& stored, int32& code, TextRef /*errval*/) {
  ++stored;
  if (stored > count) {
    code = TOOMANY;
    return;
  }
  array(first + stored - 1) = number;
  code = 0;
}

void PRANGE(int32 /*dim*/, Span1<int32> array, int32 count, int32 first, int32 m, int32 n,
            int32& stored, int32& code, TextRef /*errval*/) {
  if (n < m) {
    code = FALLING;
    return;
  }
  const int32 before = stored;
  stored += n - m + 1;
  if (stored > count) {
    code = TOOMANY;
    return;
  }
  for (int32 k = 0; k <= n - m; ++k) array(first + before + k) = m + k;
  code = 0;
}

// Scans characters 1 .. ll of one line, storing its items; the code of a
// rejected line, or 0. bad is the unexpected character of code 1.
int32 scanLine(std::string_view line, int32 ll, int32 dim, Span1<int32> array, int32 count,
               int32 first, int32& stored, char& bad, TextRef errval) {
  int32 state = 1;
  int32 start1 = 0;
  int32 start2 = 0;
  int32 n1 = 0;
  int32 n2 = 0;
  int32 code = 0;
  int32 i = 1;
  while (i <= ll + 1) {
    // classify the character; just after the line, the end of line
    int32 cls = ENDLINE;
    if (i <= ll) {
      SMTYPE(line[static_cast<std::size_t>(i - 1)], cls, errval);
      if (cls == OTHER) {
        bad = line[static_cast<std::size_t>(i - 1)];
        return BADCHAR;
      }
    }
    const int32 next = nextState(state, cls);
    if (next == SYNTAX) return BADSYNTAX;

    // the numbers start and end
    if (state == 1 && cls == DIGIT) start1 = i;
    if (state == 2 && cls != DIGIT) {
      CHCONI(line, start1, i - 1, n1, code, errval);
      if (code != 0) return code;
    }
    if (state == 4 && cls == DIGIT) start2 = i;
    if (state == 5 && cls != DIGIT) {
      CHCONI(line, start2, i - 1, n2, code, errval);
      if (code != 0) return code;
    }

    // an item ends: store it; a digit starts the next item at the same place
    const bool itemEnds = cls == COMMA || cls == ENDLINE || cls == DIGIT;
    if ((state == 2 && cls != DIGIT && itemEnds) || (state == 3 && itemEnds)) {
      PONE(dim, array, count, first, n1, stored, code, errval);
      if (code != 0) return code;
      if (cls == DIGIT) {
        state = 1;
        continue;
      }
    }
    if ((state == 5 && cls != DIGIT && itemEnds) || (state == 6 && itemEnds)) {
      PRANGE(dim, array, count, first, n1, n2, stored, code, errval);
      if (code != 0) return code;
      if (cls == DIGIT) {
        state = 1;
        continue;
      }
    }
    state = next;
    ++i;
  }
  return 0;
}

void reportRejected(int32 code, char bad, int32 count) {
  plat::outFree("   ");
  plat::outFree(" ?Error reading input.");
  switch (code) {
    case BADCHAR:
      plat::outFree(" Unexpected character: ", std::string(1, bad));
      break;
    case BADSYNTAX:
      plat::outFree(" Unexpected syntax.");
      break;
    case TOOBIG:
      plat::outFree(" Biggest allowed input (999999) has been exceeded.");
      break;
    case TOOMANY:
      plat::outFree(" Too many numbers input.");
      plat::outFmt(lines::join(" Only ", plat::intField(count, 6), " numbers expected."));
      break;
    case FALLING:
      plat::outFree(" Input of form  M - N  with  M  bigger than  N  not accepted.");
      break;
    default:
      break;
  }
}

}  // namespace

void RDCMP(int32 dim, Span1<int32> array, int32 count, int32 first, int32 linelen,
           TextRef status, TextRef errval) {
  // check the arguments
  TSTLEI(1, linelen, "E 1 105", errval);
  if (failed(errval)) return ownError("RDCMP ", errval);
  int32 ll = linelen;
  if (linelen > MAXLINE) {
    ll = MAXLINE;
    plat::outFree("  ");
    plat::outFree("  **WARNING form routine ", "RDCMP ");
    plat::outFree(" Only the first ", MAXLINE, " characters per line will be read.");
    plat::outFree("  ");
    errval.assign("W--INPUT LINE SHORTENED IN RDCMP ");
  }
  int32 stored = 0;
  TSTLEI(1, first, "E 1 110", errval);
  if (failed(errval)) return ownError("RDCMP ", errval);
  TSTLEI(1, count, "E 1 120", errval);
  if (failed(errval)) return ownError("RDCMP ", errval);
  TSTLEI(plat::addChecked(first, count - 1), dim, "E 1 130", errval);
  if (failed(errval)) return ownError("RDCMP ", errval);

  // read lines until count numbers are stored
  plat::Text<MAXLINE> line;
  while (stored < count) {
    const plat::ReadStatus st = terminalLine(line, errval);
    if (failed(errval)) return ownError("RDCMP ", errval);
    if (st == plat::ReadStatus::Error) {
      reportRejected(0, ' ', count);
      status.assign("no");
      return;
    }
    const std::string_view scanned = line.view().substr(0, static_cast<std::size_t>(ll));
    plat::outFmt(lines::join(" ", scanned));
    char bad = ' ';
    const int32 code = scanLine(scanned, ll, dim, array, count, first, stored, bad, errval);
    if (code != 0) {
      reportRejected(code, bad, count);
      status.assign("no");
      return;
    }
  }
  status.assign("ok");
}

}  // namespace dialogue
