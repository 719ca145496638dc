// drumo_bench: DRUMO on a model at its capacities, timed against the bare
// start of the program. Writes into a work folder an EQUATIONS file of 754
// equations and 1155 columns in 15 vector variables (754 endogenous in
// e1..e9; 101 shocked in s1, s2; 300 more exogenous in z1..z4) with about
// 4000 nonzeros, and the answers of a run that shocks every component of
// s1 and s2 by 1.0 and keeps every individual column and the cumulative
// column whole. Then runs drumo with those answers and with empty input,
// each the given number of times, and prints the median times and their
// ratio.
//   drumo_bench DRUMO [--repeats R] [--dir FOLDER]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/errors.hpp"
#include "files/files.hpp"

namespace {

namespace fs = std::filesystem;
using plat::int32;

constexpr int32 NEQ = 754;
constexpr int32 BLOCK = 6;  // order of the diagonal blocks of the left-hand side
constexpr int32 TARGET_NZ = 3998;

struct Variable {
  std::string name;
  int32 length;
  bool exogenous;
};

const std::vector<Variable> VARIABLES = {
    {"e1", 84, false}, {"e2", 84, false}, {"e3", 84, false}, {"e4", 84, false},
    {"e5", 84, false}, {"e6", 84, false}, {"e7", 84, false}, {"e8", 84, false},
    {"e9", 82, false}, {"s1", 84, true},  {"s2", 17, true},  {"z1", 84, true},
    {"z2", 84, true},  {"z3", 84, true},  {"z4", 48, true}};

struct Entry {
  int32 row;
  float value;
};

// The columns: an endogenous column j has 4.0 on the diagonal, entries in
// the next two rows of its block of six (a cycle, so each block is
// irreducible) and one or two entries in rows of later blocks; a shocked
// column two entries, every other exogenous column one. The left-hand side
// is block lower triangular with 126 diagonal blocks and diagonally
// dominant, so its factors stay near its own size.
std::vector<std::vector<Entry>> columns() {
  int32 exogenousEntries = 0;
  for (const Variable& v : VARIABLES)
    if (v.exogenous) exogenousEntries += v.length * (v.name[0] == 's' ? 2 : 1);
  // one entry below the diagonal blocks for every column outside the last
  // block, a second one for some of them, spread evenly
  const int32 withLater = (NEQ - 1) / BLOCK * BLOCK;
  const int32 seconds = TARGET_NZ - 3 * NEQ - exogenousEntries - withLater;

  std::vector<std::vector<Entry>> cols;
  int32 j = 0;  // endogenous columns so far
  int32 k = 0;  // exogenous columns so far
  for (const Variable& v : VARIABLES) {
    for (int32 c = 0; c < v.length; ++c, v.exogenous ? ++k : ++j) {
      std::vector<Entry> col;
      if (v.exogenous) {
        col.push_back({k % NEQ + 1, -1.0f});
        if (v.name[0] == 's') col.push_back({(k * 7 + 3) % NEQ + 1, 0.5f});
        cols.push_back(col);
        continue;
      }
      const int32 first = j / BLOCK * BLOCK;
      const int32 size = std::min(BLOCK, NEQ - first);
      col.push_back({j + 1, 4.0f});
      col.push_back({first + (j - first + 1) % size + 1, -1.0f});
      col.push_back({first + (j - first + 2) % size + 1, 0.5f});
      if (j < withLater) {
        const int32 later = NEQ - (first + size);  // rows of the later blocks
        const int32 r0 = (j * 37) % later;
        col.push_back({first + size + 1 + r0, 0.25f});
        if (later > 1 && (j + 1) * seconds / withLater != j * seconds / withLater)
          col.push_back({first + size + 1 + (r0 + 1 + j % (later - 1)) % later, -0.25f});
      }
      cols.push_back(col);
    }
  }
  return cols;
}

// The EQUATIONS file, through the library's writers.
int32 writeModel(const fs::path& path) {
  plat::Text<70> err;
  bool opened = false;
  constexpr int32 unit = 12;
  files::OPSEQ(unit, path.string(), "new", "unformatted", opened, err);
  if (!opened) plat::fatal("cannot create " + path.string());
  files::writeModelBlock(unit, "CAPACITY", 1, "A model at DRUMO's capacities");
  std::vector<plat::Text<15>> names;
  std::vector<int32> lengths;
  for (const Variable& v : VARIABLES) {
    names.emplace_back(v.name);
    lengths.push_back(v.length);
  }
  const auto nvar = static_cast<int32>(VARIABLES.size());
  files::WRVARS(unit, nvar, nvar, plat::textArray(names), lengths, 8000, 30000, "    ", err);
  files::writeHeaderRecord(unit, "NROW");
  files::writeCountRecord(unit, NEQ);
  std::vector<float> values;
  std::vector<int32> rows, starts;
  for (const auto& col : columns()) {
    starts.push_back(static_cast<int32>(values.size()) + 1);
    for (const Entry& e : col) {
      values.push_back(e.value);
      rows.push_back(e.row);
    }
  }
  const auto nz = static_cast<int32>(values.size());
  const auto ncol = static_cast<int32>(starts.size());
  files::writeHeaderRecord(unit, "NONZ");
  files::WR1R1B(unit, nz, values, 1, nz, 8000, "    ", err);
  files::writeHeaderRecord(unit, "RPOS");
  files::WR1I1B(unit, nz, rows, 1, nz, 8000, "    ", err);
  files::writeHeaderRecord(unit, "CPTR");
  files::WR1I1B(unit, ncol, starts, 1, ncol, 8000, "    ", err);
  files::CLSEQ(unit, "keep", err);
  if (dialogue::failed(err)) plat::fatal("cannot write " + path.string());
  return nz;
}

// The answers: a new environment (e1..e9 endogenous), nothing saved, U,
// s1 and s2 shocked by 1.0, every result retained, no description.
void writeAnswers(const fs::path& path) {
  std::ofstream out(path);
  out << "capacity\ncapacity\nn\n";
  for (const Variable& v : VARIABLES) out << (v.exogenous ? "a\n" : "n\n");
  out << "n\n0.1\nf\n2\ns1\ns2\ny\na\na\na\n**end\n";
}

// Seconds of one run of exe in dir with standard input from input;
// standard output goes to output.
double runOnce(const std::string& exe, const fs::path& dir, const fs::path& input,
               const fs::path& output) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << "drumo_bench: " << exe << " failed\n";
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string contents(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::cout << "usage: drumo_bench DRUMO [--repeats R] [--dir FOLDER]\n"
                 "  R      runs of each kind, default 20\n"
                 "  FOLDER work folder, kept; default a temporary one, removed\n";
    return argc < 2 ? 2 : 0;
  }
  const std::string exe = fs::absolute(argv[1]).string();
  int repeats = 20;
  fs::path dir;
  for (int a = 2; a + 1 < argc; a += 2) {
    const std::string opt = argv[a];
    if (opt == "--repeats") {
      repeats = std::max(1, std::atoi(argv[a + 1]));
    } else if (opt == "--dir") {
      dir = argv[a + 1];
    } else {
      std::cerr << "drumo_bench: unknown option " << opt << "\n";
      return 2;
    }
  }
  const bool temporary = dir.empty();
  if (temporary) {
    std::string tmpl = (fs::temp_directory_path() / "drumo-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) return 1;
    dir = tmpl;
  }
  fs::create_directories(dir);
  dir = fs::absolute(dir);

  // the model, the answers, an empty input
  const int32 nz = writeModel(dir / "capacity.EQ4");
  writeAnswers(dir / "capacity.answers");
  std::ofstream(dir / "empty.answers").close();

  // one run checked, then the timed ones
  runOnce(exe, dir, dir / "capacity.answers", dir / "capacity.out");
  if (contents(dir / "capacity.out").find("\n END OF STAGE 5.\n") == std::string::npos) {
    std::cerr << "drumo_bench: the run did not end normally; see " << (dir / "capacity.out") << "\n";
    return 1;
  }
  std::vector<double> bare, whole;
  for (int r = 0; r < repeats; ++r) {
    bare.push_back(runOnce(exe, dir, dir / "empty.answers", dir / "empty.out"));
    fs::remove(dir / "capacity.SL4");
    whole.push_back(runOnce(exe, dir, dir / "capacity.answers", dir / "capacity.out"));
  }

  const double b = median(bare), w = median(whole);
  std::printf("model: %d equations, 1155 columns (401 exogenous), %d nonzeros, "
              "101 shocks, every result retained\n",
              NEQ, nz);
  std::printf("bare start (empty input): median %.2f ms over %d runs\n", b * 1e3, repeats);
  std::printf("whole run:                median %.2f ms over %d runs\n", w * 1e3, repeats);
  std::printf("ratio: %.2f (goal: at most 2)\n", w / b);
  if (temporary) fs::remove_all(dir);
  return 0;
}
