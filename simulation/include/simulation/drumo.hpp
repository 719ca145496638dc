// DRUMO, the simulation program: its capacities, its working data and its
// main program.
#pragma once

#include <cstdint>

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
inline constexpr int32 NUMBER_BUDGET = 8000;     // record budgets of the writers
inline constexpr int32 TEXT_BUDGET = 30000;
inline constexpr int32 LIST_LINE_LENGTH = 80;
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

// The files that the error exit must close, each flag set while its file is
// open.
struct OpenFiles {
  bool solution = false;
  bool equations = false;
  bool scratch = false;
  bool old = false;
  bool saved = false;
  bool shocks = false;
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
};

// The whole run; returns the exit status.
int drumoMain();

}  // namespace drumo
