// DRUMO, the simulation program: its capacities, its working data and its
// main program.
#pragma once

#include <cstdint>

#include "files/exitfiles.hpp"
#include "files/filenames.hpp"
#include "files/layouts.hpp"
#include "files/model.hpp"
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

using TypedName = files::FileName<NAME_LENGTH>;

// The names of the files, as typed (without their suffixes).
struct FileNames {
  TypedName equations, solution, old, saved;
  files::FileName<FULL_NAME_LENGTH> full;  // the name being opened, with its suffix
};

// The model of the EQUATIONS file, and of an old file.
using Model = files::ModelTable<MMTVECTNAME>;

// The equations matrix as read, column after column; from stage 3 on the
// left-hand side, compacted to the endogenous columns, and from stage 4 on
// (or as read from an old LU file) its factors.
struct Matrix {
  int32 neq = 0;      // equations
  int32 TOTNZ = 0;    // entries as read
  int32 TNUMCOL = 0;  // columns as read
  Array1<float, LLICN> A;
  Array1<int32, LLIRN> IRN;
  Array1<int32, MMTCOL + 1> COLPTR;
  Array1<int32, LLICN> COLNUM;  // the column of each entry
  int32 N = 0;                  // order of the left-hand side
  int32 NZ = 0;                 // its entries
};

// The rest of the factorisation: its threshold, status, permutations and
// row lengths (KEEPLU), the solver's real work space, the block ends.
struct Factors {
  float U = 0.0f;  // pivot threshold
  int32 IFLAG = 0;
  Array1<int32, KEEPLU_SIZE> KEEPLU;
  Array1<float, MMTENDOG> W;
  Array1<int32, MMTENDOG> BLKEND;
  int32 nblkend = 0;
  bool fromOldLU = false;  // read from an old LU file in stage 3: no stage 4
  int32 oldLIRN = 0;       // LIRN and LICN of that file's SLVS record
  int32 oldLICN = 0;
};

// The component sets, named by the labels of their blocks, and their totals.
struct Sets {
  ComponentSet OREX, ORND, SHCK, INEX, INND, CMND;
  int32 NENDOG = 0;  // endogenous components
  int32 totalShocked = 0;
  int32 totalIndividualExogenous = 0;
  int32 totalIndividualEndogenous = 0;
  int32 totalCumulative = 0;
};

// The shocks, one value per shocked component in the order of SHCK, and the
// cumulative right-hand side that stage 2 forms from them.
struct Shocks {
  Array1<float, MMAXSHOCK> SHOCKVAL;
  int32 nshockval = 0;
  Array1<float, MMTENDOG> CUMRHS;
};

// The verbal description.
struct Description {
  Array1<Text<DESC_LINE_LENGTH>, MAX_DESC_LINES> lines;
  int32 count = 0;
};

// The one-letter answers kept for later questions and stages.
struct Answers {
  Text<1> environmentChoice;   // "l", "e", "s" or "n"
  Text<1> saveChoice;          // "l", "e", "b" or "n"
  Text<1> allShocksOne;        // "y"/"n"
  Text<1> uniformShocks;       // "y"/"n", asked per variable
  Text<1> shocksFromTerminal;  // "y"/"n"
  Text<1> individualWanted;    // "y"/"n"
  Text<1> cumulativeWanted;    // "y"/"n"
};

// The working data of one run, owned by the main program. Work arrays of a
// single stage are locals of that stage.
struct Run {
  Text<70> errval;
  int32 nunexp = 0;
  OpenFiles open;
  FileNames fileNames;

  Model model;
  Model oldModel;  // an old file's model, for the compatibility test
  Matrix matrix;
  Factors lu;
  Sets sets;
  Shocks shocks;
  Description description;
  Answers answers;
};

// The whole run; returns the exit status.
int drumoMain();

}  // namespace drumo
