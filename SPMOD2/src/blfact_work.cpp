// Storage helpers and failure messages shared by the phases of BLFACT.
#include <algorithm>

#include "blfact_work.hpp"
#include "messages.hpp"
#include "scan.hpp"

namespace spmod2 {

// Keeps the storage accounts of a running factorisation and reports its failures. Compression
// closes gaps in the current block's files; where that frees too little, the factor area is given
// up and its size lives on in LOSTFACT. The fail and abort routines do not unwind: their caller
// must return false.
void BlockFactor::compressRows() {
  BLCMPR(A, COLNUM, ROWSTART.from(f), n, ACTSTART, BLOCKTOP, true);
}

void BlockFactor::compressCols() { BLCMPR(A, IRN, COLSTART.from(f), n, COLBASE, LIRN, false); }

void BlockFactor::raiseMinLicn(int32 placing) {
  // Summed in 64 bits so that the range check sees the true figure; LOSTFACT 100, FACTPOS 51,
  // ACTROWNZ 200 and placing 10 need 360.
  const int64 need = int64{LOSTFACT} + FACTPOS - 1 + ACTROWNZ + placing;
  if (need > INT32_MAX) plat::fatal("BLFACT: storage figure beyond the integer range");
  st.MINLICN = std::max(st.MINLICN, static_cast<int32>(need));
}

void BlockFactor::giveUpFactors(int32 kept) {
  // FACTPOS must still be the old one here; the caller moves it back afterwards.
  LOSTFACT = plat::addChecked(LOSTFACT, FACTPOS - DIAGSTART - kept);
  say(" LU DECOMPOSITION DESTROYED TO CREATE MORE SPACE");
  IFLAG = status::FACTORS_GIVEN_UP;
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
  IFLAG = status::LICN_TOO_SMALL;
  say(" ERROR RETURN FROM BLFACT BECAUSE LICN NOT BIG ENOUGH");
  // Stages count from 1 within the block: position 7 in a block starting at 5 is stage 3.
  stageLine(k - f + 1);
}

void BlockFactor::failColFile(int32 stage) {
  DIAGEND = ACTSTART;
  if (IFLAG == status::FACTORS_GIVEN_UP) {
    IFLAG = status::LIRN_AND_LICN_TOO_SMALL;
    say(" ERROR RETURN FROM BLFACT LIRN AND LICN TOO SMALL");
  } else {
    IFLAG = status::LIRN_TOO_SMALL;
    say(" ERROR RETURN FROM BLFACT BECAUSE LIRN NOT BIG ENOUGH");
  }
  stageLine(stage);
  // The set-up passes stage 0 just after storing the block's entry count in MINLIRN.
  if (stage == 0)
    spmod2::say(st.ERRUNIT,
                MsgLine().text(" TO CONTINUE SET LIRN TO AT LEAST ").num(st.MINLIRN, 8));
}

void BlockFactor::abortSingular(int32 flag) {
  DIAGEND = ACTSTART;
  IFLAG = flag;
  say(flag == status::STRUCT_SINGULAR
          ? " ERROR RETURN FROM BLFACT BECAUSE MATRIX IS STRUCTURALLY SINGULAR"
          : " ERROR RETURN FROM BLFACT BECAUSE MATRIX IS NUMERICALLY SINGULAR");
}

}  // namespace spmod2
