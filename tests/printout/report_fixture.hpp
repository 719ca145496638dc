// Helpers of the print-out tests: component sets from lists, and a test
// that writes a section of a report to a text file and reads it back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/sequential.hpp"
#include "printout/printout.hpp"
#include "scenario.hpp"
#include "terminal.hpp"

namespace reporttest {

using plat::int32;

inline talvix::ComponentSet makeSet(const std::vector<int32>& counts,
                                    const std::vector<int32>& list) {
  talvix::ComponentSet s;
  for (std::size_t i = 0; i < counts.size(); ++i) s.count(static_cast<int32>(i + 1)) = counts[i];
  s.nlist = static_cast<int32>(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) s.list(static_cast<int32>(i + 1)) = list[i];
  return s;
}

// A text file open on UNIT for the section under test, and a terminal.
class ReportFile : public ::testing::Test {
 protected:
  static constexpr int32 UNIT = 21;

  void SetUp() override {
    dir = testsupport::makeScratchDir();
    bool opened = false;
    files::OPSEQ(UNIT, (dir / "r.TA5").string(), "new", "formatted", opened, err);
    ASSERT_TRUE(opened);
  }
  void TearDown() override {
    plat::closeAllUnits();
    std::filesystem::remove_all(dir);
  }
  // Closes the file; its lines, ended by new lines only.
  std::string written() {
    files::CLSEQ(UNIT, "keep", err);
    std::ifstream in(dir / "r.TA5", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s;
    for (char ch : ss.str())
      if (ch != '\r') s += ch;
    return s;
  }

  std::filesystem::path dir;
  plat::Text<70> err;
  testsupport::FakeTerminal term;
};

}  // namespace reporttest
