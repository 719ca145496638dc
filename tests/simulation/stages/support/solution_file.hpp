// A SOLUTION file read back block by block, in the order the blocks must
// stand, through the library's readers; and the bytes it must hold.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "composer.hpp"

namespace stagetest {

struct SolutionColumn {
  int32 var = 0;
  int32 comp = 0;
  std::vector<float> values;
};

struct SolutionFile {
  std::vector<std::string> labels;  // the header records, in file order
  std::string modelName;
  int32 version = 0;
  std::string identifier;
  std::vector<std::string> description;
  std::vector<std::string> names;
  std::vector<int32> lengths;
  std::map<std::string, StoredSet> sets;  // by block label
  float U = 0.0f;
  std::vector<float> shocks;
  std::string cumulativeFlag, individualFlag;
  files::SlvsRecord slvs;
  std::vector<int32> blkend;
  int32 individualCount = 0;
  std::vector<int32> variableRecords;  // variable numbers, in file order
  std::vector<SolutionColumn> individual;
  int32 cumulativeCount = 0;
  SolutionColumn cumulative;
};

// Reads the file; gtest failures for a block out of order, a record or
// array the readers refuse, or anything left after the last block.
SolutionFile readSolution(const std::filesystem::path& path);

// The bytes the SOLUTION file of a plan must hold, composed independently
// of the library; the SLVS record, the block ends and the solution values
// are taken from what was read (they are checked apart).
std::string solutionBytes(const Plan& plan, const SolutionFile& read);

// A second run from the first run's LU file: the same columns bit for bit,
// the same block ends, and the same SLVS record but for the LU file's LIRN
// and LICN.
void expectSameSolutions(const SolutionFile& again, const SolutionFile& first, int32 lirn,
                         int32 licn);

std::string fileBytes(const std::filesystem::path& path);

}  // namespace stagetest
