// The update of one row in an elimination step of BLFACT: its entries in the
// pivot row's columns become a + m x u, with the processor's fused
// multiply-add where it has one (chosen once, at start) and the library's
// otherwise; both forms give the same answer.
#pragma once

#include <cstdint>

namespace spmod2 {

using std::int32_t;

// The files and the pivot row as the update reads them, and what it finds.
struct RowUpdate {
  float* A;                // values, position p at A[p - 1]
  int32_t* COLNUM;         // columns, likewise
  const int32_t* COLPERM;  // of a pivot-row column: minus its distance from the pivot
  int32_t N;               // columns
  int32_t LICN;            // positions of A and COLNUM
  int32_t P0;              // the pivot's copy
  int32_t L;               // entries after it: no row holds more of their columns
  const int32_t* keys;     // their columns when at most KEYS, else null
  float droptol;
  bool track;              // raise big
  float big;               // FACTMAX so far
  int32_t updated = 0;     // entries updated
  bool small = false;      // an updated magnitude below droptol
};

// The entries at positions s..e (none when s > e) in the pivot row's columns
// become a + m x u, the product and the sum rounded once; each pivot-row
// entry met gets its column negated. The positions are checked once, the
// columns and the pivot-row places per entry.
void updateRowEntries(RowUpdate& r, int32_t s, int32_t e, float m);

}  // namespace spmod2
