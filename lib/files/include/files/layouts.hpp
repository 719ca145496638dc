// The layouts of the files that DRUMO writes and that DRUMO and TALVIX read
// back: the ENVIRONMENT (.EN4), LU (.LU4) and SOLUTION (.SL4) files. Their
// suffixes, block labels and block order, the record budgets and capacities
// of the stored arrays, and the short records that writers and readers share
// (model record, UVAL, SLVS, CINA, count, variable and column key records).
//
// Readers of the short records return 0, END_OF_FILE or a positive status
// (records.hpp) and leave the caller to report a failure; the record tag
// read goes into tagbuf, a text of 4 characters.
#pragma once

#include <array>
#include <string_view>

#include "files/records.hpp"

namespace files {

namespace layout {

// Suffixes of the file kinds.
inline constexpr std::string_view EQUATIONS_SUFFIX = ".EQ4";
inline constexpr std::string_view ENVIRONMENT_SUFFIX = ".EN4";
inline constexpr std::string_view LU_SUFFIX = ".LU4";
inline constexpr std::string_view SOLUTION_SUFFIX = ".SL4";
inline constexpr std::string_view SCRATCH_SUFFIX = ".RH4";
inline constexpr std::string_view PRINT_SUFFIX = ".TA5";

// Every data record begins with this tag.
inline constexpr std::string_view TAG = "    ";

// Record budgets handed to the headed-array writers.
inline constexpr int32 NUMBER_BUDGET = 8000;
inline constexpr int32 TEXT_BUDGET = 30000;

// Block labels.
inline constexpr std::string_view CREI = "CREI";
inline constexpr std::string_view MODL = "MODL";
inline constexpr std::string_view VDSC = "VDSC";
inline constexpr std::string_view VARS = "VARS";
inline constexpr std::string_view OREX = "OREX";
inline constexpr std::string_view ORND = "ORND";
inline constexpr std::string_view UVAL = "UVAL";
inline constexpr std::string_view SHCK = "SHCK";
inline constexpr std::string_view CINA = "CINA";
inline constexpr std::string_view CMND = "CMND";
inline constexpr std::string_view INEX = "INEX";
inline constexpr std::string_view INND = "INND";
inline constexpr std::string_view SLVS = "SLVS";
inline constexpr std::string_view LUFC = "LUFC";
inline constexpr std::string_view INDS = "INDS";
inline constexpr std::string_view CUMS = "CUMS";

// The order in which the writers put the blocks. Readers find blocks by
// label. CMND is written only with a cumulative column, INEX, INND and INDS
// only with individual columns, CUMS only with the cumulative column.
inline constexpr std::array<std::string_view, 5> ENVIRONMENT_BLOCKS = {CREI, MODL, VARS, OREX,
                                                                       ORND};
inline constexpr std::array<std::string_view, 8> LU_BLOCKS = {CREI, MODL, VARS, OREX,
                                                              ORND, UVAL, SLVS, LUFC};
inline constexpr std::array<std::string_view, 15> SOLUTION_BLOCKS = {
    CREI, MODL, VDSC, VARS, OREX, ORND, UVAL, SHCK, CINA, CMND, INEX, INND, SLVS, INDS, CUMS};

// Capacities of the stored arrays, as the writers pass them.
inline constexpr int32 SET_COUNT_CAPACITY = 75;    // per-variable counts of a component set
inline constexpr int32 SET_LIST_CAPACITY = 101;    // list of a component set
inline constexpr int32 VARIABLE_CAPACITY = 75;     // names and lengths of VARS
inline constexpr int32 DESCRIPTION_CAPACITY = 20;  // lines of VDSC
inline constexpr int32 DESCRIPTION_LINE_LENGTH = 79;
inline constexpr int32 SHOCK_CAPACITY = 101;     // shock values after the SHCK set
inline constexpr int32 BLKEND_CAPACITY = 754;    // block ends after the SLVS record
inline constexpr int32 FACTOR_CAPACITY = 7500;   // A and COLNUM of LUFC
inline constexpr int32 KEEPLU_CAPACITY = 3770;   // KEEPLU of LUFC
inline constexpr int32 W_CAPACITY = 754;         // W of LUFC
inline constexpr int32 SOLUTION_CAPACITY = 754;  // values of one solution column

}  // namespace layout

// The SLVS record: the tag and 19 items of 4 bytes, in this order.
struct SlvsRecord {
  int32 IFLAG = 0;
  int32 STRUCTRANK = 0;
  bool ABORTFLAG = false;
  int32 NUMBLOCKS = 0;
  int32 MAXBLOCK = 0;
  int32 DIAGSTART = 0;
  int32 DIAGEND = 0;
  int32 LIRN = 0;
  int32 LICN = 0;
  int32 IRNCP = 0;
  int32 ICNCP = 0;
  int32 NZ = 0;
  float U = 0.0f;
  float W1 = 0.0f;
  int32 MINLIRN = 0;
  int32 MINLICN = 0;
  bool TRACKBIG = false;
  float ORIGMAX = 0.0f;
  float FACTMAX = 0.0f;
};

// The header record MODL and the model record (tag, name of 8, version,
// identifier of 60). RMODEL reads it.
void writeModelBlock(int32 unit, std::string_view name, int32 version, std::string_view ident);

// The header record UVAL and its record (tag, U).
void writeUvalBlock(int32 unit, float u);
int32 readUvalRecord(int32 unit, TextRef tagbuf, float& u);

// The SLVS record alone (its header record is the caller's, since the
// block ends follow it). Truth values go out as 1 and 0; read back, only
// their low byte counts. A failed read leaves r as it was.
void writeSlvsRecord(int32 unit, const SlvsRecord& r);
int32 readSlvsRecord(int32 unit, TextRef tagbuf, SlvsRecord& r);

// The header record CINA and its record (tag, cumulative flag, individual
// flag, one character each).
void writeCinaBlock(int32 unit, std::string_view cumulative, std::string_view individual);
int32 readCinaRecord(int32 unit, TextRef tagbuf, TextRef cumulative, TextRef individual);

// A record of the tag and one integer: the count record of INDS and CUMS,
// and the DIAGSTART record of LUFC.
void writeCountRecord(int32 unit, int32 count);
int32 readCountRecord(int32 unit, TextRef tagbuf, int32& count);

// A record of the tag and two integers: the column key record (variable,
// component; 0 and 0 for the cumulative column) and the variable record
// (variable, 0).
void writeKeyRecord(int32 unit, int32 variable, int32 component);
int32 readKeyRecord(int32 unit, TextRef tagbuf, int32& variable, int32& component);

}  // namespace files
