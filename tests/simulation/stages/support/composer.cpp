// Expected file contents composed record by record.
#include "composer.hpp"

#include <algorithm>

namespace stagetest {

using files::layout::TAG;

// Counts has one entry per variable, zero where none of its components is in the set. The list
// holds component numbers only for variables that are partly in the set. With the example model,
// "techchange:1,3 govspend" gives counts of 0 for the first eight variables, then 2, 1, 0, and a
// list of 1, 3.
StoredSet storedSet(const eq4::Model& m, const std::vector<Component>& comps) {
  StoredSet s;
  for (int32 i = 1; i <= static_cast<int32>(m.variables.size()); ++i) {
    std::vector<int32> mine;
    for (Component c : comps)
      if (c.first == i) mine.push_back(c.second);
    std::sort(mine.begin(), mine.end());
    s.counts.push_back(static_cast<int32>(mine.size()));
    // A count equal to the variable's length already says that all its components are in, so
    // nothing is listed for it.
    if (!mine.empty() && static_cast<int32>(mine.size()) < m.variables[i - 1].length)
      s.list.insert(s.list.end(), mine.begin(), mine.end());
  }
  return s;
}

StoredSet storedSet(const eq4::Model& m, std::string_view set) {
  return storedSet(m, members(m, set));
}

// The label goes out as a bare record without TAG, which is how FileReader::header expects it. The
// two arrays follow in the order FileReader::set reads them.
void Composer::set(std::string_view label, const StoredSet& s) {
  record(std::string(label));
  records(eq4::headedInts(s.counts));
  records(eq4::headedInts(s.list));
}

void Composer::creationAndModel(const eq4::Model& m) {
  record("CREI");
  // The two 70-character texts make up the 140 characters that readLU skips after the tag.
  record(eq4::Record()
             .text(TAG)
             .text("<DRUMO    Version 3.51P  March 1988>", 70)
             .text("<QUARBEL  Release 4.1.01(L3.0)   June 1987>", 70)
             .data);
  record("MODL");
  record(eq4::Record().text(TAG).text(m.name, 8).integer(m.version).text(m.identifier, 60).data);
}

// Names and lengths are two parallel arrays, so entry i of both belongs to variable i. The width
// of 15 has to agree with the texts<15> read in readLU.
void Composer::variables(const eq4::Model& m) {
  std::vector<std::string> names;
  std::vector<int32> lengths;
  for (const eq4::Variable& v : m.variables) {
    names.push_back(v.name);
    lengths.push_back(v.length);
  }
  record("VARS");
  records(eq4::headedTexts(names, 15));
  records(eq4::headedInts(lengths));
}

void Composer::uval(float u) {
  record("UVAL");
  record(eq4::Record().text(TAG).real(u).data);
}

// The order of the items is the file format, so a field moved here no longer matches the record
// that is read back. Logical values are stored as integers 1 and 0. The caller writes the SLVS
// label first, as luBytes does.
void Composer::slvs(const files::SlvsRecord& s) {
  record(eq4::Record()
             .text(TAG)
             .integer(s.IFLAG)
             .integer(s.STRUCTRANK)
             .integer(s.ABORTFLAG ? 1 : 0)
             .integer(s.NUMBLOCKS)
             .integer(s.MAXBLOCK)
             .integer(s.DIAGSTART)
             .integer(s.DIAGEND)
             .integer(s.LIRN)
             .integer(s.LICN)
             .integer(s.IRNCP)
             .integer(s.ICNCP)
             .integer(s.NZ)
             .real(s.U)
             .real(s.W1)
             .integer(s.MINLIRN)
             .integer(s.MINLICN)
             .integer(s.TRACKBIG ? 1 : 0)
             .real(s.ORIGMAX)
             .real(s.FACTMAX)
             .data);
}

}  // namespace stagetest
