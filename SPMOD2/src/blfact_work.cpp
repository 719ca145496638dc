// Count-list operations, storage helpers and failure messages shared by the
// phases of BLFACT.
#include <algorithm>

#include "blfact_work.hpp"
#include "messages.hpp"
#include "scan.hpp"

namespace spmod2 {

int32 BlockFactor::findInRow(int32 i, int32 j) const {
  const int32 s = activeStart(i);
  const int32 k = findValue(run(COLNUM, s, rowEnd(i)), rowEnd(i) - s + 1, j);
  if (k < 0) plat::fatal("BLFACT: row and column files out of step");
  return s + k;
}

void BlockFactor::insertRow(int32 i, int32 c) {
  const int32 h = COUNTHEAD(c);
  COUNTHEAD(c) = i;
  if (h <= 0) {
    ROWNEXT(i) = 0;
    ROWPREV(i) = h;
  } else {
    ROWNEXT(i) = h;
    ROWPREV(i) = ROWPREV(h);
    ROWPREV(h) = i;
  }
}

void BlockFactor::insertCol(int32 j, int32 c) {
  COLPREV(j) = 0;
  const int32 h = COUNTHEAD(c);
  if (h == 0) {
    COUNTHEAD(c) = -j;
    COLNEXT(j) = 0;
  } else if (h < 0) {
    COUNTHEAD(c) = -j;
    COLNEXT(j) = -h;
    COLPREV(-h) = j;
  } else {
    const int32 first = -ROWPREV(h);
    ROWPREV(h) = -j;
    COLNEXT(j) = first;
    if (first != 0) COLPREV(first) = j;
  }
}

void BlockFactor::removeRow(int32 i, int32 c) {
  const int32 p = ROWPREV(i);
  const int32 q = ROWNEXT(i);
  if (q != 0) ROWPREV(q) = p;
  if (p > 0) {
    ROWNEXT(p) = q;
  } else {
    COUNTHEAD(c) = q != 0 ? q : p;
  }
}

void BlockFactor::removeCol(int32 j) {
  const int32 c = COLLEN(j);
  const int32 p = COLPREV(j);
  const int32 q = COLNEXT(j);
  if (q != 0) COLPREV(q) = p;
  if (p != 0) {
    COLNEXT(p) = q;
  } else if (COUNTHEAD(c) > 0) {
    ROWPREV(COUNTHEAD(c)) = -q;
  } else if (COUNTHEAD(c) < 0) {
    COUNTHEAD(c) = -q;
  }
}

void BlockFactor::leaveColumn(int32 j, int32 i) {
  COLLEN(j) -= 1;
  const int32 first = COLSTART(j);
  const int32 last = first + COLLEN(j);
  const int32 k = findValue(run(IRN, first, last - 1), last - first, i);
  if (k >= 0) IRN(first + k) = IRN(last);
  IRN(last) = 0;
}

void BlockFactor::compressRows() {
  BLCMPR(A, COLNUM, ROWSTART.from(f), n, ACTSTART, BLOCKTOP, true);
}

void BlockFactor::compressCols() { BLCMPR(A, IRN, COLSTART.from(f), n, COLBASE, LIRN, false); }

void BlockFactor::raiseMinLicn(int32 placing) {
  const int64 need = int64{LOSTFACT} + FACTPOS - 1 + ACTROWNZ + placing;
  if (need > INT32_MAX) plat::fatal("BLFACT: storage figure beyond the integer range");
  st.MINLICN = std::max(st.MINLICN, static_cast<int32>(need));
}

void BlockFactor::giveUpFactors(int32 kept) {
  LOSTFACT = plat::addChecked(LOSTFACT, FACTPOS - DIAGSTART - kept);
  say(" LU DECOMPOSITION DESTROYED TO CREATE MORE SPACE");
  IFLAG = -5;
}

void BlockFactor::say(std::string_view line) const { spmod2::say(st.ERRUNIT, line); }

void BlockFactor::stageLine(int32 stage) const {
  spmod2::say(st.ERRUNIT, MsgLine()
                              .text(" AT STAGE ")
                              .num(stage, 5)
                              .text(" IN BLOCK ")
                              .num(block, 5)
                              .text(" WITH FIRST ROW ")
                              .num(f, 5)
                              .text(" AND LAST ROW ")
                              .num(l, 5));
}

void BlockFactor::failRowFile(int32 k) {
  DIAGEND = ACTSTART;
  IFLAG = -4;
  say(" ERROR RETURN FROM BLFACT BECAUSE LICN NOT BIG ENOUGH");
  stageLine(k - f + 1);
}

void BlockFactor::failColFile(int32 stage) {
  DIAGEND = ACTSTART;
  if (IFLAG == -5) {
    IFLAG = -6;
    say(" ERROR RETURN FROM BLFACT LIRN AND LICN TOO SMALL");
  } else {
    IFLAG = -3;
    say(" ERROR RETURN FROM BLFACT BECAUSE LIRN NOT BIG ENOUGH");
  }
  stageLine(stage);
  if (stage == 0)
    spmod2::say(st.ERRUNIT,
                MsgLine().text(" TO CONTINUE SET LIRN TO AT LEAST ").num(st.MINLIRN, 8));
}

void BlockFactor::abortSingular(int32 flag) {
  DIAGEND = ACTSTART;
  IFLAG = flag;
  say(flag == -1 ? " ERROR RETURN FROM BLFACT BECAUSE MATRIX IS STRUCTURALLY SINGULAR"
                 : " ERROR RETURN FROM BLFACT BECAUSE MATRIX IS NUMERICALLY SINGULAR");
}

}  // namespace spmod2
