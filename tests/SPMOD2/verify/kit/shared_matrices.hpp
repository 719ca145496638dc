// The real test matrices (tests/SPMOD2/matrices) and what their catalogue
// (MANIFEST.md there) states about them: order, stored entries, explicit zeros and the blocks
// of the block triangular form.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace verify {

struct SharedMatrix {
  const char* file;
  std::int32_t n, nnz, zeros, blocks, largest;
};

// All of them, smallest first.
inline const std::vector<SharedMatrix>& sharedMatrices() {
  static const std::vector<SharedMatrix> all = {
      {"west0067.mtx", 67, 294, 0, 2, 66},
      {"lns_131.mtx", 131, 536, 0, 65, 60},
      {"impcol_a.mtx", 207, 572, 0, 164, 26},
      {"e05r0500.mtx", 236, 5856, 10, 1, 236},
      {"hor_131.mtx", 434, 4710, 528, 1, 434},
      {"west0479.mtx", 479, 1910, 22, 166, 308},
      {"west0497.mtx", 497, 1727, 6, 294, 92},
      {"steam2.mtx", 600, 13760, 8100, 1, 600},
      {"bp_200.mtx", 822, 3802, 0, 673, 40},
      {"west0989.mtx", 989, 3537, 19, 270, 720},
      {"jpwh_991.mtx", 991, 6027, 0, 146, 846},
      {"orsirr_1.mtx", 1030, 6858, 0, 1, 1030},
      {"rajat19.mtx", 1157, 5399, 1700, 227, 878},
      {"mahindas.mtx", 1258, 7682, 0, 670, 589},
      {"nnc1374.mtx", 1374, 8606, 18, 57, 1318},
      {"adder_dcop_05.mtx", 1813, 11097, 0, 473, 108},
      {"add20.mtx", 2395, 17319, 4168, 1, 2395},
      {"econ2529.mtx.gz", 2529, 90158, 0, 700, 1830},
      {"sherman5.mtx.gz", 3312, 20793, 0, 1675, 1638},
      {"lns_3937.mtx.gz", 3937, 25407, 0, 351, 3558},
      {"Pd.mtx", 8081, 13036, 0, 7877, 30},
      {"bayer10.mtx.gz", 13436, 94926, 23332, 1541, 11390},
      {"arrow.mtx.gz", 46500, 139498, 0, 1, 46500},
  };
  return all;
}

// The folder: $SPMOD2_MATRICES, else tests/SPMOD2/matrices of the project
// (MATRICES_DIR, set by the build). A missing folder is a failure of the
// tests that read it, never a skip.
inline std::string sharedMatricesFolder() {
  const char* env = std::getenv("SPMOD2_MATRICES");
  return env != nullptr ? env : MATRICES_DIR;
}

// The folder as a test's precondition: a failure with its path when absent.
inline ::testing::AssertionResult sharedMatricesPresent(const std::string& dir) {
  if (std::filesystem::is_directory(dir)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no matrices folder at " << dir;
}

}  // namespace verify
