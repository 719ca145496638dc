// An LU file read back block by block through the library's readers, and
// composed again, whole or altered, for the runs that read it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "composer.hpp"

namespace stagetest {

// Blocks UVAL, SLVS and LUFC; the environment blocks before them are the
// plan's.
struct LUFile {
  std::vector<std::string> labels;  // the header records, in file order
  float U = 0.0f;
  files::SlvsRecord slvs;
  std::vector<int32> blkend;
  int32 diagstart = 0;
  std::vector<float> A;
  std::vector<int32> COLNUM;
  std::vector<int32> KEEPLU;
  std::vector<float> W;
};

// Reads a complete LU file; gtest failures for anything out of its layout.
LUFile readLU(const std::filesystem::path& path);

// The bytes of the LU file of a plan with these factors: the environment
// blocks CREI, MODL, VARS, OREX and ORND composed from the plan, then
// UVAL, SLVS and LUFC from lu.
std::string luBytes(const Plan& plan, const LUFile& lu);

}  // namespace stagetest
