// Test fixture for the record-file tests: a scratch directory, a captured
// terminal, an error value, file bytes, and units closed after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/errors.hpp"
#include "eq4_writer.hpp"
#include "files/files.hpp"
#include "scenario.hpp"
#include "terminal.hpp"

namespace filetest {

namespace fs = std::filesystem;

inline std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Bytes from hexadecimal pairs ("55 56 41 4C FE").
inline std::string hex(std::string_view h) {
  std::string out;
  std::string digits;
  for (char c : h)
    if (std::isxdigit(static_cast<unsigned char>(c)) != 0) digits += c;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    out += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  return out;
}

class FileTest : public ::testing::Test {
 protected:
  static constexpr plat::int32 UNIT = 21;

  void SetUp() override {
    dir = testsupport::makeScratchDir();
    term = std::make_unique<testsupport::FakeTerminal>(input);
  }
  void TearDown() override {
    term.reset();
    plat::closeAllUnits();
    fs::remove_all(dir);
  }

  std::string path(std::string_view name) const { return (dir / name).string(); }
  std::string bytes(std::string_view name) const { return bytesOf(dir / name); }
  void put(std::string_view name, const std::string& content) const {
    eq4::writeBytes(dir / name, content);
  }

  // Terminal output since the last call.
  std::string shown() {
    const std::string all = term->output();
    std::string s = all.substr(seen);
    seen = all.size();
    return s;
  }
  // Replaces the terminal input (and forgets the output so far).
  void typeIn(std::string_view lines) {
    term.reset();
    term = std::make_unique<testsupport::FakeTerminal>(lines);
    seen = 0;
  }

  // Opens an existing file on UNIT, quietly.
  void openOld(std::string_view name, std::string_view form = "unformatted",
               plat::int32 unit = UNIT) {
    bool opened = false;
    files::OPSEQ(unit, path(name), "old", form, opened, err);
    ASSERT_TRUE(opened) << name;
    shown();
  }
  void openNew(std::string_view name, std::string_view form = "unformatted",
               plat::int32 unit = UNIT) {
    bool opened = false;
    files::OPSEQ(unit, path(name), "new", form, opened, err);
    ASSERT_TRUE(opened) << name;
    shown();
  }
  // Writes the bytes and opens the file on UNIT.
  void openBytes(const std::string& content, std::string_view name = "f.dat") {
    put(name, content);
    openOld(name);
  }
  void close() {
    files::CLSEQ(UNIT, "keep", err);
    shown();
  }

  bool failed() const { return dialogue::failed(err.view()); }
  std::string error() const { return err.trimmed(); }

  fs::path dir;
  std::string input;
  std::unique_ptr<testsupport::FakeTerminal> term;
  std::size_t seen = 0;
  plat::Text<70> err;
};

// DRUMO's capacities for the EQUATIONS reader.
struct EquationsCaps {
  plat::int32 vars = 75;
  plat::int32 len = 84;
  plat::int32 eq = 754;
  plat::int32 a = 7500;
  plat::int32 irn = 4000;
  plat::int32 col = 1155;
};

// What RDEQ4 leaves; the places it does not fill hold -9.
struct Equations {
  plat::Text<8> name;
  plat::int32 version = 0;
  plat::Text<60> ident;
  plat::int32 nvars = 0;
  std::vector<plat::Text<15>> names = std::vector<plat::Text<15>>(75);
  std::vector<plat::int32> lengths = std::vector<plat::int32>(75);
  plat::int32 neq = 0;
  plat::int32 nnz = 0;
  plat::int32 ncol = 0;
  std::vector<float> a = std::vector<float>(7500, -9.0f);
  std::vector<plat::int32> irn = std::vector<plat::int32>(7500, -9);
  std::vector<plat::int32> colptr = std::vector<plat::int32>(1156, -9);
};

// The record-file fixture with the EQUATIONS reader.
class EquationsTest : public FileTest {
 protected:
  // Reads the file's bytes with RDEQ4.
  Equations read(const std::string& file, EquationsCaps c = {}, plat::int32 startnz = 1,
                 plat::int32 startptr = 1) {
    openBytes(file, "m.EQ4");
    Equations m;
    files::RDEQ4(UNIT, c.vars, "MMTVECTNAME", c.len, "MMAXLENVECT", c.eq, "MMTENDOG", c.a, "LLICN",
                 c.irn, "LLIRN", c.col, "MMTCOL", startnz, startptr, m.name, m.version, m.ident,
                 m.nvars, plat::textArray(m.names), m.lengths, m.neq, m.nnz, m.a, m.irn, m.ncol,
                 m.colptr, err);
    return m;
  }
};

// Test names from the cases' "what" texts, for INSTANTIATE_TEST_SUITE_P.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& tp) const {
    std::string n = tp.param.what;
    for (char& ch : n)
      if (std::isalnum(static_cast<unsigned char>(ch)) == 0) ch = '_';
    return n;
  }
};

using testsupport::ownTrace;
using testsupport::passTrace;

}  // namespace filetest
