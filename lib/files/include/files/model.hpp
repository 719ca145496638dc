// Model records: the model identification block MODL (tag, name of 8,
// version, identifier of 60), the vector-variable table block VARS (names of
// 15 characters as a tagged text array, lengths as a tagged integer array),
// and the EQUATIONS file with the blocks MODL, VARS, NROW (tag, number of
// equations), NONZ (coefficients column after column), RPOS (their rows) and
// CPTR (one start pointer per column), in any order, CREI optional.
#pragma once

#include <string_view>

#include "files/headed.hpp"

namespace files {

inline constexpr int32 MODEL_NAME_LENGTH = 8;
inline constexpr int32 MODEL_IDENT_LENGTH = 60;
inline constexpr int32 VARIABLE_NAME_LENGTH = 15;

// A model as the files identify it: the identification of MODL and the
// vector-variable table of VARS, for at most CAPACITY vector variables.
template <int32 CAPACITY>
struct ModelTable {
  plat::Text<MODEL_NAME_LENGTH> name;
  int32 version = 0;
  plat::Text<MODEL_IDENT_LENGTH> identifier;
  int32 nvar = 0;  // vector variables
  plat::Array1<plat::Text<VARIABLE_NAME_LENGTH>, CAPACITY> names;
  plat::Array1<int32, CAPACITY> lengths;
};

// Finds MODL and reads its record; the tag (tagbuf, 4 characters) is not
// checked. name (8) and ident (60) out.
void RMODEL(int32 unit, TextRef name, int32& version, TextRef ident, TextRef tagbuf,
            TextRef errval);

// Shows a model identification on outunit (0: the terminal).
void TMODEL(int32 outunit, std::string_view name, int32 version, std::string_view ident,
            TextRef errval);

// Finds VARS and reads the vector-variable table.
//   capvars, capvarsname  capacity of variables (names and lengths) and its name
//   caplen, caplenname    capacity of one variable's length and its name
//   nvars, names, lengths out
//   tag, tagbuf           expected record tag and its work text
void RDVARS(int32 unit, int32 capvars, std::string_view capvarsname, int32 caplen,
            std::string_view caplenname, int32& nvars, TextArray names, Span1<int32> lengths,
            std::string_view tag, TextRef tagbuf, TextRef errval);

// Writes the VARS block at the current position.
//   lenbudget, namebudget  record budgets of the lengths and of the names
void WRVARS(int32 unit, int32 capvars, int32 nvars, TextArray names, Span1<const int32> lengths,
            int32 lenbudget, int32 namebudget, std::string_view tag, TextRef errval);

// Reads and checks an EQUATIONS file (opened, positioned anywhere).
// Inputs: the capacities, each with the name shown when it is exceeded:
//   capvars    vector variables            caplen   components of one variable
//   capeq      equations                   capa     places of a
//   capirn     places of irn               capcol   column pointers (colptr
//                                                   holds capcol + 1 places)
//   startnz    first position of the nonzeros in a and irn
//   startptr   first position of the column pointers in colptr
// Outputs: the model identification (name, version, ident), the table
// (nvars, names, lengths), neq, nnz, the matrix (a, irn), ncol and colptr
// with the end pointer appended; pointers index a and irn as stored.
void RDEQ4(int32 unit, int32 capvars, std::string_view capvarsname, int32 caplen,
           std::string_view caplenname, int32 capeq, std::string_view capeqname, int32 capa,
           std::string_view capaname, int32 capirn, std::string_view capirnname, int32 capcol,
           std::string_view capcolname, int32 startnz, int32 startptr, TextRef name,
           int32& version, TextRef ident, int32& nvars, TextArray names, Span1<int32> lengths,
           int32& neq, int32& nnz, Span1<float> a, Span1<int32> irn, int32& ncol,
           Span1<int32> colptr, TextRef errval);

}  // namespace files
