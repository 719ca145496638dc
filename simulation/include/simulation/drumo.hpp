// DRUMO, the simulation program: its capacities, its working data and its
// main program.
#pragma once

#include <cstdint>

#include "files/exitfiles.hpp"
#include "files/layouts.hpp"
#include "platform/platform.hpp"

namespace drumo {

using plat::Array1;
using plat::int32;
using plat::Text;

// Capacities.
inline constexpr int32 MMTVECTNAME = 75;   // vector variables of the model
inline constexpr int32 MMAXLENVECT = 84;   // components of one vector variable
inline constexpr int32 MMTENDOG = 754;     // equations, endogenous components
inline constexpr int32 LLICN = 7500;       // entries of A and COLNUM
inline constexpr int32 LLIRN = 4000;       // entries of IRN
inline constexpr int32 MMTCOL = 1155;      // columns of the equations matrix
inline constexpr int32 MMAXLIST = 101;     // list entries of one component set
inline constexpr int32 MMAXSHOCK = 101;    // shocked components
inline constexpr int32 KEEPLU_SIZE = 5 * MMTENDOG;
inline constexpr int32 LUWORK_SIZE = 8 * MMTENDOG;
inline constexpr int32 MAX_DESC_LINES = 20;
inline constexpr int32 DESC_LINE_LENGTH = 79;
inline constexpr int32 NAME_LENGTH = 58;         // typed data-file names
inline constexpr int32 SHOCKS_NAME_LENGTH = 62;  // typed shocks-file name
inline constexpr int32 FULL_NAME_LENGTH = 62;    // a name with its suffix
inline constexpr int32 NUMBER_BUDGET = files::layout::NUMBER_BUDGET;
inline constexpr int32 TEXT_BUDGET = files::layout::TEXT_BUDGET;
inline constexpr int32 LIST_LINE_LENGTH = 80;
inline constexpr int32 WORK_SIZE = 84;           // work arrays of the set operations
inline constexpr int32 MAX_UNEXPECTED = 20;

// Units.
inline constexpr int32 EQUATIONS_UNIT = 12;
inline constexpr int32 SHOCKS_UNIT = 12;
inline constexpr int32 SOLUTION_UNIT = 13;
inline constexpr int32 SCRATCH_UNIT = 14;
inline constexpr int32 OLD_UNIT = 19;
inline constexpr int32 SAVED_UNIT = 8;

inline constexpr std::string_view IDENT = "<DRUMO    Version 3.51P  March 1988>";

// A component set: per-variable counts, the list length and the list.
struct ComponentSet {
  Array1<int32, MMTVECTNAME> count;
  int32 nlist = 0;
  Array1<int32, MMAXLIST> list;
};

// The files that the error exit must close, each open from the moment DRUMO
// opens it until it closes it, in the order of the clean-up.
struct OpenFiles {
  using Kind = files::ExitFile::Kind;
  files::ExitFile solution{SOLUTION_UNIT, Kind::Output, files::layout::SOLUTION_SUFFIX};
  files::ExitFile equations{EQUATIONS_UNIT, Kind::Input};
  files::ExitFile scratch{SCRATCH_UNIT, Kind::Output};  // deleted silently
  files::ExitFile old{OLD_UNIT, Kind::Input};
  files::ExitFile saved{SAVED_UNIT, Kind::Output};  // suffix set when created
  files::ExitFile shocks{SHOCKS_UNIT, Kind::Input};
};

// A file name as typed (its legal leading part) and its length.
struct TypedName {
  Text<NAME_LENGTH> name;
  int32 length = 0;
  std::string_view view() const { return name.view().substr(0, static_cast<std::size_t>(length)); }
};

// The working data of one run, owned by the main program.
struct Run {
  Text<70> errval;
  int32 nunexp = 0;
  OpenFiles open;

  // model
  Text<8> modelName;
  int32 version = 0;
  Text<60> identifier;
  int32 nvar = 0;
  Array1<Text<15>, MMTVECTNAME> names;
  Array1<int32, MMTVECTNAME> lengths;
  int32 neq = 0;
  Array1<float, LLICN> A;
  Array1<int32, LLIRN> IRN;
  Array1<int32, MMTCOL + 1> COLPTR;
  int32 TOTNZ = 0;
  int32 TNUMCOL = 0;

  // the old file's model, for the compatibility test
  Text<8> oldModelName;
  int32 oldVersion = 0;
  Text<60> oldIdentifier;
  int32 oldNvar = 0;
  Array1<Text<15>, MMTVECTNAME> oldNames;
  Array1<int32, MMTVECTNAME> oldLengths;

  // component sets, named by the labels of their blocks, and their totals
  ComponentSet OREX, ORND, SHCK, INEX, INND, CMND;
  int32 totalShocked = 0;
  int32 totalIndividualExogenous = 0;
  int32 totalIndividualEndogenous = 0;
  int32 totalCumulative = 0;
  int32 NENDOG = 0;

  // shocks: one value per shocked component, in the order of SHCK
  Array1<float, MMAXSHOCK> SHOCKVAL;
  int32 nshockval = 0;

  float U = 0.0f;

  // the description
  Array1<Text<DESC_LINE_LENGTH>, MAX_DESC_LINES> description;
  int32 ndesc = 0;

  // solver and solution arrays
  int32 N = 0;   // order of the system
  int32 NZ = 0;  // entries of the left-hand side
  int32 IFLAG = 0;
  Array1<int32, LLICN> COLNUM;
  Array1<int32, KEEPLU_SIZE> KEEPLU;
  Array1<int32, LUWORK_SIZE> LUWORK;
  Array1<float, MMTENDOG> W;
  Array1<int32, MMTENDOG> BLKEND;
  int32 nblkend = 0;
  Array1<float, MMTENDOG> RHS;
  Array1<float, MMTENDOG> CUMRHS;
  Array1<int32, MMTENDOG> RETSEL;
  Array1<float, MMTENDOG> RETVALS;
  Array1<float, MMTENDOG> backValues;  // one individual right-hand side read back
  Array1<int32, MMTENDOG> backRows;
  Array1<int32, WORK_SIZE> work1, work2, work3;  // component position maps
  int32 oldLIRN = 0;  // LIRN and LICN of an old LU file's SLVS record
  int32 oldLICN = 0;
  bool factorsFromOldLU = false;  // stage 3 read the factors: no stage 4

  // one-letter answers kept for later stages
  Text<1> environmentChoice;  // "l", "e", "s" or "n"
  Text<1> saveChoice;         // "l", "e", "b" or "n"
  Text<1> allShocksOne;       // "y"/"n"
  Text<1> uniformShocks;      // "y"/"n", asked per variable
  Text<1> shocksFromTerminal; // "y"/"n"
  Text<1> individualWanted;   // "y"/"n"
  Text<1> cumulativeWanted;   // "y"/"n"

  // file names
  TypedName equationsName, solutionName, oldName, savedName;
  Text<SHOCKS_NAME_LENGTH> shocksName;
  int32 shocksNameLength = 0;
  Text<FULL_NAME_LENGTH> fullName;  // the name being opened, with its suffix
  int32 fullNameLength = 0;
  Text<4> oldSuffix;
  Text<4> savedSuffix;
};

// The whole run; returns the exit status.
int drumoMain();

}  // namespace drumo
