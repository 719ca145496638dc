// Fuzz target: arbitrary bytes as an old record file and as an old text
// file, read by the creation-information reader, the EQUATIONS reader, the
// block search, the model and variable readers and every headed-array
// reader. Terminal output is thrown away; terminal input is empty.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files.hpp"

namespace {

using plat::int32;

class NullTerminal : public plat::TerminalSink, public plat::TerminalSource {
 public:
  void write(std::string_view) override {}
  void flush() override {}
  plat::ReadStatus readLine(std::string&) override { return plat::ReadStatus::End; }
};

constexpr int32 UNIT = 30;

// DRUMO's arrays for the EQUATIONS reader.
struct Model {
  plat::Text<8> name;
  int32 version = 0;
  plat::Text<60> ident;
  int32 nvars = 0;
  plat::Array1<plat::Text<15>, 75> names;
  plat::Array1<int32, 75> lengths;
  int32 neq = 0;
  int32 nnz = 0;
  int32 ncol = 0;
  plat::Array1<float, 7500> a;
  plat::Array1<int32, 4000> irn;
  plat::Array1<int32, 1156> colptr;
};

void readEquations(Model& m, int32 startnz, int32 startptr) {
  plat::Text<70> err;
  files::RDEQ4(UNIT, 75, "MMTVECTNAME", 84, "MMAXLENVECT", 754, "MMTENDOG", 7500, "LLICN", 4000,
               "LLIRN", 1155, "MMTCOL", startnz, startptr, m.name, m.version, m.ident, m.nvars,
               plat::textArray(m.names), m.lengths, m.neq, m.nnz, m.a, m.irn, m.ncol, m.colptr, err);
}

// Headed arrays one after another from the start, each reader in turn, into
// small arrays, so that capacities and record chains are crossed.
void readArrays() {
  plat::Array1<int32, 8> ints;
  plat::Array1<float, 8> reals;
  plat::Array1<plat::Text<15>, 8> names;
  plat::Text<4> tag;
  if (files::rewindFile(UNIT) != 0) return;
  for (int32 k = 0; k < 24; ++k) {
    plat::Text<70> err;
    int32 n = 0;
    const int32 start = 1 + k % 3;
    switch (k % 6) {
      case 0: files::RD1I1(UNIT, 8, ints, start, n, err); break;
      case 1: files::RD1R1(UNIT, 8, reals, start, n, err); break;
      case 2: files::RD1I1B(UNIT, 8, ints, start, n, "    ", tag, err); break;
      case 3: files::R1I1BD(UNIT, 8, "MMINTS", ints, start, n, "    ", tag, err); break;
      case 4: files::R1R1BD(UNIT, 8, "MMREALS", reals, start, n, "    ", tag, err); break;
      default: files::R1C1BD(UNIT, 8, "MMNAMES", plat::textArray(names), start, n, "    ", tag, err);
    }
  }
}

void readBlocks(Model& m) {
  plat::Text<4> tag;
  plat::Text<70> err;
  files::RMODEL(UNIT, m.name, m.version, m.ident, tag, err);
  for (std::string_view label : {"VARS", "CPTR", "NONZ", "CREI", "OREX"}) {
    plat::Text<70> e;
    files::POSFIL(UNIT, label, tag, e);
  }
  plat::Text<70> e;
  files::RDVARS(UNIT, 75, "MMTVECTNAME", 84, "MMAXLENVECT", m.nvars, plat::textArray(m.names),
                m.lengths, "    ", tag, e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static NullTerminal term;
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("quarbel-fuzz-" + std::to_string(getpid()) + ".dat"))
          .string();
  static Model model;
  plat::setTerminalSink(&term);
  plat::setTerminalSource(&term);

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);

  // as a record file
  plat::Text<70> err;
  bool opened = false;
  files::OPSEQ(UNIT, path, "old", "unformatted", opened, err);
  if (opened) {
    plat::Text<70> e;
    files::RWCRE(UNIT, 0, "u", "EQUATIONS", e);
    readEquations(model, 1, 1);
    readEquations(model, 3, 2);
    readBlocks(model);
    readArrays();
    plat::Text<70> c;
    files::CLSEQ(UNIT, "keep", c);
  }

  // as a text file
  files::OPSEQ(UNIT, path, "old", "formatted", opened, err);
  if (opened) {
    plat::Text<70> e;
    files::RWCRE(UNIT, 0, "f", "SHOCKS", e);
    plat::Text<70> c;
    files::CLSEQ(UNIT, "keep", c);
  }
  std::remove(path.c_str());
  return 0;
}
