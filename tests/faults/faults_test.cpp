// Every write, close and unlink on every output file of whole runs of DRUMO
// and TALVIX fails in turn, and an ending signal arrives at every one of
// those calls and at every open of the file (strace's inject, the n-th call
// on that file only); every read of every file the run reads in its folder
// fails in turn; and an ending signal arrives at every refused creation of
// a name that a FIFO or a folder holds. A failed call's run must end with
// status 0 or with status 4 and its diagnostic; not as its normal run does
// when the close of a file that it keeps failed, or a read failed; and
// without telling a file whose deletion failed deleted. A signalled run
// must end with status 1. Each must leave its inputs, FIFOs and folders as
// they were, and no output but those its normal run completes, byte for
// byte as that run wrote them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <sstream>
#include <thread>

#include "files/layouts.hpp"
#include "runfiles.hpp"
#include "scenario.hpp"
#include "sl4_fixtures.hpp"
#include "traced_run.hpp"

namespace faults {
namespace {

using testsupport::readAll;
using testsupport::writeAll;
using Bytes = std::map<std::string, std::string>;  // file name -> contents

// A FIFO or a folder placed at an output's name, that the run must refuse
// to create and leave as it was.
struct Occupied {
  std::string name;
  fs::file_type type;  // fifo or directory
};

// A whole run: the program, its standard input, the files placed in its
// folder first, and the files its normal run creates (kept or deleted).
struct Setup {
  std::string name;
  std::string program;              // drumo or talvix
  std::string scenario;             // a scenario of the tests: its setups, given files and input
  std::string answers;              // or a file of answers, as standard input
  std::vector<std::string> inputs;  // files of the repository, or "@run/file" that an earlier
                                    // run's normal run left
  std::set<std::string> creates;
  std::vector<Occupied> occupied = {};
};

// Names refused to a new file: a FIFO and a folder at each.
std::vector<Occupied> fifoAndFolder(std::initializer_list<std::string> suffixes) {
  std::vector<Occupied> o;
  for (const std::string& suffix : suffixes) {
    o.push_back({"pipe" + suffix, fs::file_type::fifo});
    o.push_back({"dir" + suffix, fs::file_type::directory});
  }
  return o;
}

// The example's four runs; an old ENVIRONMENT file, an LU file saved alone
// and a shocks file in a run to its end, and a run to its end without
// individual columns (no scratch file); old SOLUTION and LU files, both
// files saved, old files rejected and every shock source in runs that the
// end of input stops (the error exit deletes what is incomplete); PRINT
// files of many pages, and one stopped before its end; runs in which a FIFO
// and a folder at an output's name are refused before another name is
// typed.
const std::vector<Setup>& setups() {
  static const std::vector<Setup> s = {
      {"new-environment", "drumo", "", "examples/new-environment.answers",
       {"examples/threeind.EQ4"},
       {"first.SL4", "threeind.EN4", "threeind.LU4", "first.RH4"}},
      {"reuse-lu", "drumo", "", "examples/reuse-lu.answers",
       {"examples/threeind.EQ4", "@new-environment/threeind.LU4"},
       {"second.SL4", "second.RH4"}},
      {"print-individual", "talvix", "", "examples/print-individual.answers",
       {"@new-environment/first.SL4"},
       {"firstind.TA5"}},
      {"print-cumulative", "talvix", "", "examples/print-cumulative.answers",
       {"@new-environment/first.SL4"},
       {"firstcum.TA5"}},
      {"environment-and-shocks-file", "drumo", "", "tests/faults/runs/environment-and-shocks-file.answers",
       {"examples/threeind.EQ4", "@new-environment/threeind.EN4", "tests/faults/runs/techchange.shk"},
       {"third.SL4", "stored.LU4", "third.RH4"}},
      {"old-lu-saves-an-environment", "drumo",
       "tests/simulation/scenarios/old_lu_file_saves_an_environment.txt", "", {},
       {"out.SL4", "kept.EN4"}},
      {"no-individual-columns", "drumo",
       "tests/simulation/scenarios/new_environment_after_a_failed_count_test.txt", "", {},
       {"out.SL4"}},
      {"old-solution-saves-both", "drumo", "tests/simulation/scenarios/old_solution_file_saves_both.txt",
       "", {}, {"out.SL4", "both.EN4", "both.LU4"}},
      {"old-files-rejected", "drumo",
       "tests/simulation/scenarios/old_files_rejected_then_one_accepted.txt", "", {}, {"out.SL4"}},
      {"shocks-from-every-source", "drumo", "tests/simulation/scenarios/shocks_from_every_source.txt",
       "", {}, {"out.SL4"}},
      {"print-out-pages", "talvix", "tests/printout/scenarios/result_pages_and_column_blocks.txt", "",
       {}, {"regions.TA5"}},
      {"print-out-stopped", "talvix", "tests/printout/scenarios/end_of_input_at_the_decimals.txt", "",
       {}, {"out.TA5"}},
      {"drumo-names-refused", "drumo", "", "tests/faults/runs/drumo-names-refused.answers",
       {"examples/threeind.EQ4"},
       {"first.SL4", "saved.EN4", "saved.LU4", "first.RH4"}, fifoAndFolder({".SL4", ".EN4", ".LU4"})},
      {"talvix-name-refused", "talvix", "", "tests/faults/runs/talvix-name-refused.answers",
       {"@new-environment/first.SL4"},
       {"firstind.TA5"}, fifoAndFolder({".TA5"})},
  };
  return s;
}

constexpr std::chrono::seconds TIME_LIMIT{60};
const std::string RUN_ENDED = " **RUN ENDED: ";

// A setup after its normal run.
struct Normal {
  const Setup* setup = nullptr;
  fs::path input;                          // its standard input
  Bytes inputs;                            // the files placed in its folder
  std::map<fs::path, FileCalls> outputs;   // the files it created, with their calls
  std::map<fs::path, FileCalls> read;      // the files it read (inputs, outputs read back)
  std::map<fs::path, FileCalls> occupied;  // the names held by a FIFO or folder, their calls
  Bytes completed;                         // the outputs it left
  int status = 0;                          // how it ended
  std::string output;                      // its standard output
};

// One injection: a fault at the n-th call on a file of a normal run.
struct Case {
  const Normal* normal = nullptr;
  fs::path file;
  const FileCalls* calls = nullptr;  // its calls in the normal run
  Fault fault;
};

struct Result {
  Ending end;
  std::vector<std::string> problems;
  std::string report;
};

std::string programPath(const std::string& program) { return program == "drumo" ? DRUMO_EXE : TALVIX_EXE; }

void registerSetups() {
  runfiles::registerRunFixtures();
  sl4::registerSolutionFixtures();
  sl4::registerDrumoFixtures(DRUMO_EXE);
}

std::vector<fs::path> listing(const fs::path& dir) {
  std::vector<fs::path> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

bool regularFile(const fs::path& p) { return fs::is_regular_file(fs::symlink_status(p)); }

std::string fileKind(const fs::path& file) { return file.extension().string(); }

// What a name was occupied by before the run, if it was.
std::optional<fs::file_type> occupiedAs(const Normal& normal, const std::string& name) {
  for (const Occupied& o : normal.setup->occupied)
    if (o.name == name) return o.type;
  return std::nullopt;
}

// The folder as a run left it: each file, its size, and what it is.
std::string describeFolder(const fs::path& dir, const Normal& normal) {
  std::ostringstream s;
  for (const fs::path& name : listing(dir)) {
    const fs::path p = dir / name;
    const std::string bytes = regularFile(p) ? readAll(p) : "";
    const auto input = normal.inputs.find(name.string());
    const auto output = normal.completed.find(name.string());
    s << "    " << name.string() << "  " << (regularFile(p) ? std::to_string(bytes.size()) + " bytes" : "not a file");
    if (occupiedAs(normal, name.string()).has_value()) {
      s << "  placed at an output's name";
    } else if (input != normal.inputs.end()) {
      s << (input->second == bytes ? "  input, unchanged" : "  input, CHANGED");
    } else if (output != normal.completed.end()) {
      s << (output->second == bytes ? "  as the normal run's" : "  INCOMPLETE: the normal run's has " +
                                                                 std::to_string(output->second.size()) + " bytes");
    } else {
      s << "  LEFT BEHIND";
    }
    s << "\n";
  }
  return s.str();
}

// What is wrong with the folder: a changed or missing input, an output that
// the normal run does not complete or completes otherwise, anything else.
std::vector<std::string> folderProblems(const fs::path& dir, const Normal& normal) {
  std::vector<std::string> problems;
  for (const auto& [name, bytes] : normal.inputs) {
    const fs::path p = dir / name;
    if (!fs::exists(fs::symlink_status(p))) {
      problems.push_back("input " + name + " is gone");
    } else if (!regularFile(p) || readAll(p) != bytes) {
      problems.push_back("input " + name + " was changed");
    }
  }
  for (const Occupied& o : normal.setup->occupied) {
    const fs::path p = dir / o.name;
    if (fs::symlink_status(p).type() != o.type) {
      problems.push_back(o.name + ", placed at an output's name, is gone or replaced");
    } else if (o.type == fs::file_type::directory && !fs::is_empty(p)) {
      problems.push_back(o.name + ", a folder at an output's name, was written in");
    }
  }
  for (const fs::path& name : listing(dir)) {
    const std::string n = name.string();
    if (normal.inputs.contains(n) || occupiedAs(normal, n).has_value()) continue;
    const auto output = normal.completed.find(n);
    if (output == normal.completed.end()) {
      problems.push_back(n + " was left behind");
    } else if (!regularFile(dir / name) || readAll(dir / name) != output->second) {
      problems.push_back(n + " differs from the normal run's (incomplete)");
    }
  }
  return problems;
}

// The FIFOs and folders of a setup, placed at their names.
void occupy(const Setup& setup, const fs::path& folder) {
  for (const Occupied& o : setup.occupied) {
    if (o.type == fs::file_type::fifo) {
      if (mkfifo((folder / o.name).c_str(), 0644) != 0) throw std::runtime_error("cannot make the FIFO " + o.name);
    } else {
      fs::create_directory(folder / o.name);
    }
  }
}

// The run's folder with its inputs, in a folder of the run's own that holds
// its standard streams and trace.
Place placeRun(const fs::path& dir, const fs::path& input) {
  fs::create_directories(dir / "w");
  return {dir / "w", input, dir / "out", dir / "err", dir / "trace"};
}

// The normal run of a setup: its folder prepared (scenario setups, given
// files, files of the repository or of earlier runs), the run recorded, and
// what it created and left.
Normal normalRun(const Setup& setup, const std::string& strace, const fs::path& dir,
                 const std::map<std::string, const Normal*>& earlier) {
  SCOPED_TRACE(setup.name);
  Normal normal;
  normal.setup = &setup;
  normal.input = dir / "in";
  const Place at = placeRun(dir, normal.input);
  int expected = 0;

  // the folder and the standard input
  if (!setup.scenario.empty()) {
    const testsupport::Scenario sc = testsupport::loadScenario(fs::path(SOURCE_DIR) / setup.scenario);
    EXPECT_EQ(sc.program, setup.program);
    testsupport::placeScenarioFiles(sc, at.folder);
    writeAll(normal.input, sc.input);
    expected = sc.status;
  } else {
    fs::copy_file(fs::path(SOURCE_DIR) / setup.answers, normal.input);
  }
  for (const std::string& in : setup.inputs) {
    if (in[0] != '@') {
      fs::copy_file(fs::path(SOURCE_DIR) / in, at.folder / fs::path(in).filename());
      continue;
    }
    const std::string run = in.substr(1, in.find('/') - 1);
    const std::string file = in.substr(in.find('/') + 1);
    const auto from = earlier.find(run);
    if (from == earlier.end() || !from->second->completed.contains(file)) {
      ADD_FAILURE() << "no normal run of " << run << " left " << file;
      return normal;
    }
    writeAll(at.folder / file, from->second->completed.at(file));
  }
  for (const fs::path& name : listing(at.folder)) {
    EXPECT_TRUE(regularFile(at.folder / name)) << name << " is not a plain file";
    normal.inputs[name.string()] = readAll(at.folder / name);
  }
  occupy(setup, at.folder);

  // the recorded run
  const Ending end = runUnderStrace(strace, recordingOptions(), programPath(setup.program), at, TIME_LIMIT);
  const std::string err = readAll(at.errors);
  EXPECT_TRUE(end.exited && end.status == expected) << end.describe() << "\n" << err;
  normal.status = end.status;
  normal.output = readAll(at.output);
  std::set<std::string> created;
  for (const auto& used : filesUsed(readAll(at.trace), at.folder)) {
    const fs::path& file = used.first;
    const FileCalls& calls = used.second;
    const std::string name = file.filename().string();
    if (calls.created && !normal.inputs.contains(name)) {
      created.insert(name);
      normal.outputs[file] = calls;
    }
    if (occupiedAs(normal, name).has_value()) normal.occupied[file] = calls;
    const bool reads = std::any_of(READ_CALLS.begin(), READ_CALLS.end(),
                                   [&](Call c) { return calls.count[static_cast<std::size_t>(c)] > 0; });
    if (reads) normal.read[file] = calls;
  }
  EXPECT_EQ(created, setup.creates) << "the files the normal run creates";
  for (const Occupied& o : setup.occupied)
    EXPECT_TRUE(normal.occupied.contains(at.folder / o.name))
        << "the normal run never tried to create " << o.name;

  // what it left: its inputs as they were, and its completed outputs
  for (const fs::path& name : listing(at.folder))
    if (!normal.inputs.contains(name.string()) && !occupiedAs(normal, name.string()).has_value())
      normal.completed[name.string()] = readAll(at.folder / name);
  for (const std::string& p : folderProblems(at.folder, normal)) ADD_FAILURE() << "normal run: " << p;
  for (const auto& [name, bytes] : normal.completed)
    if (fs::path(name).extension() == files::layout::SCRATCH_SUFFIX) ADD_FAILURE() << "normal run: the scratch file " << name << " was kept";
  return normal;
}

// Every injection point of the normal runs: each write, close and unlink of
// an output failing, and an ending signal, taken in turn, at each of them
// and at each open; each read of a file failing; an ending signal at each
// open of a name held by a FIFO or a folder.
std::vector<Case> casesOf(const std::vector<Normal>& normals) {
  std::vector<Case> cases;
  std::size_t signals = 0;
  const auto nth = [](const FileCalls& calls, Call c) { return calls.count[static_cast<std::size_t>(c)]; };
  const auto nextSignal = [&] { return ENDING_SIGNALS[signals++ % ENDING_SIGNALS.size()]; };
  for (const Normal& normal : normals) {
    for (const auto& [file, calls] : normal.outputs)
      for (const Call c : CALLS) {
        if (isRead(c)) continue;
        for (int n = 1; n <= nth(calls, c); ++n) {
          if (std::find(FAILING_CALLS.begin(), FAILING_CALLS.end(), c) != FAILING_CALLS.end())
            cases.push_back({&normal, file, &calls, {c, n, 0}});
          cases.push_back({&normal, file, &calls, {c, n, nextSignal()}});
        }
      }
    for (const auto& [file, calls] : normal.read)
      for (const Call c : READ_CALLS)
        for (int n = 1; n <= nth(calls, c); ++n) cases.push_back({&normal, file, &calls, {c, n, 0}});
    for (const auto& [file, calls] : normal.occupied)
      for (int n = 1; n <= nth(calls, Call::Openat); ++n)
        cases.push_back({&normal, file, &calls, {Call::Openat, n, nextSignal()}});
  }
  return cases;
}

// A failed read that changes nothing (the run no longer needs what it would
// have read, or reads it again), and why.
struct HarmlessRead {
  std::string setup;
  std::string file;
  Call call;
  int n;
  std::string why;
};
const std::vector<HarmlessRead>& harmlessReads() {
  static const std::vector<HarmlessRead> h = {
      {"shocks-from-every-source", "input.dat", Call::Read, 1,
       "the creation check's read of the first line: a failure there counts as no creation information, "
       "which this shocks file indeed has not, and the rewind after it has the values read again"},
  };
  return h;
}
const HarmlessRead* harmlessRead(const Case& c) {
  for (const HarmlessRead& h : harmlessReads())
    if (h.setup == c.normal->setup->name && h.file == c.file.filename().string() && h.call == c.fault.call &&
        h.n == c.fault.n)
      return &h;
  return nullptr;
}

// The injected call is the close of a file that the normal run keeps, of a
// descriptor it wrote through.
bool closesAKeptFile(const Case& c) {
  const Normal& normal = *c.normal;
  return c.fault.call == Call::Close && c.fault.signal == 0 &&
         normal.completed.contains(c.file.filename().string()) &&
         !c.calls->readerCloses.contains(c.fault.n);
}

// A run of the case's setup with the fault, in its own folder under dir.
Place faultedRun(const Case& c, const Fault& fault, const std::string& strace, const fs::path& dir,
                 Ending& end) {
  const Normal& normal = *c.normal;
  const Place at = placeRun(dir, normal.input);
  for (const auto& [name, bytes] : normal.inputs) writeAll(at.folder / name, bytes);
  occupy(*normal.setup, at.folder);
  const fs::path file = at.folder / c.file.filename();
  end = runUnderStrace(strace, injectionOptions(file, *c.calls, fault), programPath(normal.setup->program), at,
                       TIME_LIMIT);
  return at;
}

// How a run in which the read finds the end of the file in place of its
// bytes ends: its status and terminal output.
std::pair<Ending, std::string> endOfFileRun(const Case& c, const std::string& strace, const fs::path& dir) {
  Fault eof = c.fault;
  eof.endOfFile = true;
  Ending end;
  const Place at = faultedRun(c, eof, strace, dir, end);
  std::string out = readAll(at.output);
  if (!injected(readAll(at.trace), eof)) out = "(the end of the file was not given)";
  fs::remove_all(dir);
  return {end, out};
}

// One injected run in a folder of its own, checked; the folder removed.
Result injectedRun(const Case& c, const std::string& strace, const fs::path& dir) {
  const Normal& normal = *c.normal;
  Result r;
  const Place at = faultedRun(c, c.fault, strace, dir, r.end);

  // the ending, the diagnostic, the injection itself, the folder
  const std::string err = readAll(at.errors);
  const std::string out = readAll(at.output);
  if (c.fault.signal != 0) {
    if (!r.end.exited || r.end.status != 1) r.problems.push_back("ended with " + r.end.describe());
  } else {
    if (!r.end.exited || (r.end.status != 0 && r.end.status != 4))
      r.problems.push_back("ended with " + r.end.describe());
    if (r.end.exited && r.end.status == 4 && err.find("\n" + RUN_ENDED) == std::string::npos &&
        err.rfind(RUN_ENDED, 0) != 0)
      r.problems.push_back("status 4 without a line \"" + RUN_ENDED + "...\" on standard error");
    const bool deletion = c.fault.call == Call::Unlink || c.fault.call == Call::Unlinkat;
    const std::string named = RUN_ENDED + "deleting " + c.file.filename().string() + " failed: Input/output error";
    if (deletion && r.end.exited && r.end.status == 4 && err.find(named + "\n") == std::string::npos)
      r.problems.push_back("status 4 without the line \"" + named + "\"");
    const std::string told = "Incomplete " + c.file.extension().string() + " file deleted.";
    if (deletion && out.find(told) != std::string::npos)
      r.problems.push_back("its deletion failed, and the terminal says \"" + told + "\"");
    const bool asNormal = r.end.exited && r.end.status == normal.status && out == normal.output;
    if (closesAKeptFile(c) && asNormal)
      r.problems.push_back("the close of a kept file failed, and the run ended as its normal run did");
    const HarmlessRead* harmless = isRead(c.fault.call) ? harmlessRead(c) : nullptr;
    if (harmless != nullptr && !asNormal)
      r.problems.push_back("a read listed as harmless changed how the run ended");
    if (isRead(c.fault.call) && harmless == nullptr) {
      const std::string exit =
          std::string("(ERROR RETURN FROM ROUTINE: ") + (normal.setup->program == "drumo" ? "DRUMO " : "TALVIX") + ")";
      if (r.end.exited && r.end.status == 0 && out.find(exit) == std::string::npos)
        r.problems.push_back("a read failed, and the run ended with status 0 without the error exit");
      if (asNormal) r.problems.push_back("a read failed, and the run ended as its normal run did");
      const auto [eofEnd, eofOut] = endOfFileRun(c, strace, dir.string() + "-eof");
      if (eofEnd.describe() == r.end.describe() && eofOut == out)
        r.problems.push_back("the failed read was taken as the end of the file: the run went as one in which "
                             "the read finds the end");
    }
  }
  if (!injected(readAll(at.trace), c.fault)) r.problems.push_back("the call was not reached");
  std::vector<std::string> folder = folderProblems(at.folder, normal);
  r.problems.insert(r.problems.end(), folder.begin(), folder.end());
  const std::vector<fs::path> beside = listing(dir);
  if (beside != std::vector<fs::path>{"err", "out", "trace", "w"})
    r.problems.push_back("a file appeared beside the run's folder");

  // the report of a failing run
  if (!r.problems.empty()) {
    std::ostringstream s;
    s << normal.setup->name << " (" << normal.setup->program << "): " << c.fault.describe() << " on "
      << c.file.filename().string() << "; " << r.end.describe() << "\n";
    for (const std::string& p : r.problems) s << "  " << p << "\n";
    s << "  standard error:\n" << err << "  folder:\n" << describeFolder(at.folder, normal);
    std::size_t tail = out.size();
    for (int lines = 0; lines < 8 && tail != std::string::npos && tail > 0; ++lines)
      tail = out.rfind('\n', tail - 1);
    s << "  end of standard output:" << out.substr(tail == std::string::npos ? 0 : tail) << "\n";
    r.report = s.str();
  }
  fs::remove_all(dir);
  return r;
}

// Runs work(i) for every i below count on a pool of one thread per processor.
template <class Work>
void inParallel(std::size_t count, const Work& work) {
  std::atomic<std::size_t> next{0};
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::jthread> pool;
  for (unsigned w = 0; w < workers; ++w)
    pool.emplace_back([&] {
      for (std::size_t i = next++; i < count; i = next++) work(i);
    });
}

// The temporary folder of the test, removed at the end.
struct TempRoot {
  TempRoot() {
    std::string tmpl = (fs::temp_directory_path() / "quarbel-faults-XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) path = fs::canonical(tmpl);
  }
  ~TempRoot() {
    if (!path.empty()) fs::remove_all(path);
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;
  fs::path path;
};

// The totals of the injected runs, for the log: injection points by file
// kind and call, endings, failures, and the points of each setup.
void printTotals(const std::vector<Normal>& normals, const std::vector<Case>& cases,
                 const std::vector<Result>& results, std::chrono::duration<double> took) {
  std::map<std::string, std::array<int, CALLS.size()>> points;  // by file kind and fault, then call
  std::map<std::string, std::array<int, CALLS.size()>> byCall;  // by fault, then call
  std::map<std::string, int> byEnding;
  int failed = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Fault& f = cases[i].fault;
    const std::string how = f.signal != 0 ? " signals" : " failures";
    ++points[fileKind(cases[i].file) + how][static_cast<std::size_t>(f.call)];
    ++byCall["all" + how][static_cast<std::size_t>(f.call)];
    ++byEnding[results[i].end.describe()];
    failed += results[i].problems.empty() ? 0 : 1;
  }
  std::ostringstream s;
  s << "fault injection: " << normals.size() << " normal runs, " << cases.size() << " injected runs, "
    << failed << " failed, " << took.count() << " s\n";
  const auto row = [&](const std::string& label, const std::array<int, CALLS.size()>& n) {
    s << "  " << label << ":";
    for (const Call c : CALLS) s << " " << callName(c) << " " << n[static_cast<std::size_t>(c)];
    s << "\n";
  };
  for (const auto& [kind, n] : points) row(kind, n);
  for (const auto& [how, n] : byCall) row(how, n);
  s << "  endings:";
  for (const auto& [ending, n] : byEnding) s << " " << ending << " " << n << ";";
  s << "\n  by setup:";
  for (const Normal& normal : normals) {
    const auto n = std::count_if(cases.begin(), cases.end(), [&](const Case& c) { return c.normal == &normal; });
    s << " " << normal.setup->name << " " << n << ";";
  }
  std::cout << s.str() << std::endl;
}

TEST(FaultInjection, EveryCallOnEveryOutputFailsOrBringsASignal) {
  const auto start = std::chrono::steady_clock::now();
  registerSetups();

  // strace, and its right to trace
  const std::string strace = findStrace();
  ASSERT_FALSE(strace.empty()) << "strace is not on PATH: this test needs it to fail the programs' "
                                  "calls (scripts/setup-machine installs it)";
  const TempRoot root;
  ASSERT_FALSE(root.path.empty()) << "cannot make a temporary folder";
  {
    fs::create_directories(root.path / "probe");
    writeAll(root.path / "probe" / "in", "");
    const Place at = placeRun(root.path / "probe", root.path / "probe" / "in");
    const Ending end = runUnderStrace(strace, {"-f", "-qq"}, DRUMO_EXE, at, TIME_LIMIT);
    ASSERT_TRUE(end.exited && end.status == 0 && readAll(at.errors).find("strace") == std::string::npos)
        << "strace cannot trace a program here (is ptrace permitted?): " << end.describe() << "\n"
        << readAll(at.errors);
  }

  // the normal runs, in order: later runs take files from earlier ones
  std::vector<Normal> normals;
  normals.reserve(setups().size());
  std::map<std::string, const Normal*> byName;
  for (std::size_t i = 0; i < setups().size(); ++i) {
    normals.push_back(normalRun(setups()[i], strace, root.path / ("normal-" + std::to_string(i)), byName));
    byName[setups()[i].name] = &normals.back();
  }
  ASSERT_FALSE(::testing::Test::HasFailure()) << "a normal run did not go as its setup says";

  // every injection point, each in its own folder
  const std::vector<Case> cases = casesOf(normals);
  for (const HarmlessRead& h : harmlessReads())
    EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const Case& c) { return harmlessRead(c) == &h; }))
        << "no read is " << h.setup << " " << h.file << " " << callName(h.call) << " #" << h.n
        << ", listed as harmless";
  std::vector<Result> results(cases.size());
  inParallel(cases.size(), [&](std::size_t i) {
    try {
      results[i] = injectedRun(cases[i], strace, root.path / ("case-" + std::to_string(i)));
    } catch (const std::exception& e) {
      results[i].problems.push_back(e.what());
      results[i].report = cases[i].normal->setup->name + ": the injected run could not be made: " + e.what();
    }
  });

  // the failing runs, one report each, then the totals
  std::map<std::string, std::vector<int>> failing;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (results[i].problems.empty()) continue;
    ADD_FAILURE() << results[i].report;
    const Case& c = cases[i];
    const std::string how = c.fault.signal != 0 ? " signalled" : " failing";
    failing[c.normal->setup->name + " " + c.file.filename().string() + " " + std::string(callName(c.fault.call)) +
            how]
        .push_back(c.fault.n);
  }
  std::ostringstream summary;
  for (const auto& [where, ns] : failing) {
    summary << "  " << where << ":";
    for (int n : ns) summary << " " << n;
    summary << "\n";
  }
  if (!failing.empty()) ADD_FAILURE() << "failing injections (setup, file, call, fault: n):\n" << summary.str();
  std::vector<fs::path> left = listing(root.path);
  std::erase_if(left, [](const fs::path& p) { return p.string().rfind("normal-", 0) == 0 || p == "probe"; });
  EXPECT_TRUE(left.empty()) << "files appeared beside the runs' folders, first " << left[0];
  printTotals(normals, cases, results, std::chrono::steady_clock::now() - start);
}

}  // namespace
}  // namespace faults
