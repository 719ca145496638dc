// Record files composed byte by byte for the expected contents of the LU and
// SOLUTION files, independently of the library's writers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "eq4_writer.hpp"
#include "files/layouts.hpp"
#include "plan.hpp"

namespace stagetest {

// The per-variable counts and the list of a component set as stored.
struct StoredSet {
  std::vector<int32> counts;
  std::vector<int32> list;
  bool operator==(const StoredSet&) const = default;
};

StoredSet storedSet(const eq4::Model& m, const std::vector<Component>& comps);
StoredSet storedSet(const eq4::Model& m, std::string_view set);

// Escaped records after the header byte.
class Composer {
 public:
  void record(const std::string& data) { bytes_ += eq4::escapedRecord(data); }
  void records(const std::vector<std::string>& data) {
    for (const std::string& d : data) record(d);
  }
  void set(std::string_view label, const StoredSet& s);
  // CREI with DRUMO's identification, then MODL.
  void creationAndModel(const eq4::Model& m);
  void variables(const eq4::Model& m);
  void uval(float u);
  void slvs(const files::SlvsRecord& s);  // the SLVS record alone
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_ = std::string(1, static_cast<char>(0xFC));
};

}  // namespace stagetest
