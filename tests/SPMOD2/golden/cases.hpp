// The cases of the golden record: the shared real matrices and thousands of
// generated ones, each with the solver settings, threshold and capacities of
// its LUFACT calls, grouped in families.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mmkit.hpp"

namespace golden {

using int32 = std::int32_t;

// The settings of LUSTATE that a case changes from the initial state.
struct Settings {
  bool blockForm = true;
  bool growEst = true;
  bool trackBig = true;
  bool abortStruct = true;
  bool abortNumer = true;
  float dropTol = 0.0f;
  int32 nsearch = 32768;
};

struct Case {
  std::string name;  // unique within the record
  mmkit::Triplets m;
  Settings set;
  float u = 0.1f;
  int32 licn = 0;
  int32 lirn = 0;
  bool growing = false;  // repeat with larger storage while a call runs short
};

// The families, in order; the generated ones need no files.
const std::vector<std::string>& families();

// The cases of one family. With reduced, only a fixed share of the
// generated cases and the smaller shared matrices (sanitizer builds).
// Shared matrices come from folder; false with the reason when one is
// missing.
bool familyCases(const std::string& family, bool reduced, const std::string& folder,
                 std::vector<Case>& out, std::string& error);

}  // namespace golden
