// The worked runs of docs/dialogue.md, read out of the document: every
// answer file it shows runs, in the order shown, in one folder holding the
// bundled model and the files the document gives, to the program's normal
// end, with no answer refused (unless it is marked as refusing some) and no
// line to spare; it writes the files the document says it writes; and the
// terminal output and file contents the document quotes are those of these
// runs. Then what the document tells of a changed model and of the IOSTAT
// values, tried on changed copies of the bundled model.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "eq4_writer.hpp"
#include "scenario.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path ROOT = fs::path(TESTS_DIR) / ".." / "..";

// A block of the document: the fenced block after a marker line
// "<!-- kind: what -->".
struct Block {
  std::string kind;  // "answers", "given" or "excerpt"
  std::string what;
  int line = 0;  // of the marker
  bool fenced = false;
  std::vector<std::string> lines;
};

// An answer file: "answers: <program> <name>[; refuses][; writes <file> ...]";
// one that refuses has refused lines, each followed by the right answer.
struct Answers {
  std::string program;
  std::string name;
  bool refuses = false;
  std::vector<std::string> writes;
  std::vector<std::string> unknown;  // parts of the marker not understood
  std::vector<std::string> lines;
};

struct Guide {
  std::vector<Block> blocks;
  std::vector<Answers> runs;
  std::vector<Block> given;
  std::vector<Block> excerpts;
};

std::vector<std::string> words(std::string_view s) {
  std::istringstream in{std::string(s)};
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

Guide readGuide() {
  std::vector<std::string> doc;
  std::ifstream in(ROOT / "docs" / "dialogue.md");
  for (std::string line; std::getline(in, line);) doc.push_back(line);

  Guide g;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const std::string_view l = doc[i];
    if (!l.starts_with("<!-- ") || !l.ends_with(" -->")) continue;
    const std::string_view inner = l.substr(5, l.size() - 9);
    const std::size_t colon = inner.find(": ");
    if (colon == std::string_view::npos) continue;
    Block b;
    b.kind = inner.substr(0, colon);
    if (b.kind != "answers" && b.kind != "given" && b.kind != "excerpt") continue;
    b.what = inner.substr(colon + 2);
    b.line = static_cast<int>(i) + 1;
    b.fenced = i + 1 < doc.size() && doc[i + 1].starts_with("```");
    if (b.fenced) {
      std::size_t j = i + 2;
      for (; j < doc.size() && !doc[j].starts_with("```"); ++j) b.lines.push_back(doc[j]);
      i = j;
    }
    g.blocks.push_back(b);
  }
  for (const Block& b : g.blocks) {
    if (b.kind == "answers") {
      Answers a;
      std::vector<std::string> parts;
      for (std::size_t from = 0;;) {
        const std::size_t semi = b.what.find("; ", from);
        parts.push_back(b.what.substr(from, semi - from));
        if (semi == std::string::npos) break;
        from = semi + 2;
      }
      const std::vector<std::string> head = words(parts[0]);
      if (head.size() == 2) {
        a.program = head[0];
        a.name = head[1];
      }
      for (std::size_t k = 1; k < parts.size(); ++k) {
        if (parts[k] == "refuses") {
          a.refuses = true;
        } else if (parts[k].starts_with("writes ")) {
          a.writes = words(parts[k].substr(7));
        } else {
          a.unknown.push_back(parts[k]);
        }
      }
      a.lines = b.lines;
      g.runs.push_back(a);
    } else if (b.kind == "given") {
      g.given.push_back(b);
    } else {
      g.excerpts.push_back(b);
    }
  }
  return g;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

bool endsWith(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }

// Lines without carriage returns and trailing blanks.
std::vector<std::string> trimmedLines(std::string_view text) {
  std::vector<std::string> out;
  std::istringstream in{std::string(text)};
  for (std::string l; std::getline(in, l);) {
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ')) l.pop_back();
    out.push_back(l);
  }
  return out;
}

bool containsRun(const std::vector<std::string>& text, const std::vector<std::string>& run) {
  return std::search(text.begin(), text.end(), run.begin(), run.end()) != text.end();
}

// The program's normal end, as scripts recognise it.
bool endedNormally(const Answers& a, const std::string& out) {
  if (a.program == "drumo") return out.find("\n END OF STAGE 5.\n") != std::string::npos;
  for (const std::string& f : a.writes)
    if (endsWith(f, ".TA5")) return out.find("\nFile: " + f + " completed.\n") != std::string::npos;
  return false;
}

std::string programPath(const Answers& a) { return a.program == "drumo" ? DRUMO_EXE : TALVIX_EXE; }

// What only a run marked as refusing may show, and must show: a refused or
// unreadable answer, a file not opened.
const std::vector<std::string_view> SIGNS_OF_REFUSAL = {
    "Your choice: '",     "?Error reading input",    "PLEASE CHECK THE INPUT",
    "IMPOSSIBLE TO OPEN", "Begin by entering again", "Enter the answer  (a/n)  again."};
// What no run may show: a stop, a warning (a file replaced, a value
// corrected, an old file of another model).
const std::vector<std::string_view> SIGNS_OF_TROUBLE = {"**STOP", "WARNING",
                                                        "ERROR RETURN FROM ROUTINE"};

TEST(DocsDialogue, ShowsAnswerFilesForBothProgramsWithWhatTheyNeed) {
  const Guide g = readGuide();
  ASSERT_FALSE(g.blocks.empty()) << "no marked block in docs/dialogue.md";
  std::set<std::string> programs;
  std::set<std::string> names;
  std::set<std::string> written;
  for (const Block& b : g.blocks) {
    SCOPED_TRACE("docs/dialogue.md:" + std::to_string(b.line) + ": " + b.what);
    EXPECT_TRUE(b.fenced) << "the marker is not followed by a fenced block";
    EXPECT_FALSE(b.lines.empty()) << "empty block";
  }
  for (const Answers& a : g.runs) {
    SCOPED_TRACE(a.name);
    programs.insert(a.program);
    EXPECT_TRUE(a.program == "drumo" || a.program == "talvix") << a.program;
    EXPECT_TRUE(endsWith(a.name, ".answers")) << a.name;
    EXPECT_TRUE(names.insert(a.name).second) << "shown twice";
    EXPECT_TRUE(a.unknown.empty()) << "marker parts not understood: " << a.unknown.front();
    const auto count = [&a](std::string_view suffix) {
      return std::count_if(a.writes.begin(), a.writes.end(),
                           [suffix](const std::string& f) { return endsWith(f, suffix); });
    };
    if (a.program == "drumo") {
      EXPECT_EQ(count(".SL4"), 1) << "a DRUMO run writes one SOLUTION file";
    } else {
      EXPECT_EQ(count(".TA5"), 1) << "a TALVIX run writes one PRINT file";
    }
    written.insert(a.writes.begin(), a.writes.end());
  }
  EXPECT_EQ(programs, (std::set<std::string>{"drumo", "talvix"}))
      << "the guide must show answer files of both programs";
  for (const Block& b : g.given) EXPECT_TRUE(names.insert(b.what).second) << b.what;
  for (const Block& b : g.excerpts) {
    const bool ofOutput = b.what.starts_with("output of ");
    const std::string source = ofOutput ? b.what.substr(10) : b.what;
    EXPECT_TRUE(ofOutput ? names.contains(source) : written.contains(source))
        << "docs/dialogue.md:" << b.line << ": an excerpt of " << b.what
        << ", which no answer file shown writes";
  }
}

// Runs every answer file of the guide in order in one scratch folder, and
// checks each run; outputs are kept by answer-file name.
struct GuideRuns {
  fs::path dir;
  std::map<std::string, std::string> outputs;
};

GuideRuns runTheGuide(const Guide& g) {
  GuideRuns r;
  r.dir = testsupport::makeScratchDir();
  fs::copy_file(ROOT / "examples" / "threeind.EQ4", r.dir / "threeind.EQ4");
  for (const Block& b : g.given) testsupport::writeAll(r.dir / b.what, joined(b.lines));

  for (const Answers& a : g.runs) {
    SCOPED_TRACE(a.name);
    for (const std::string& f : a.writes)
      EXPECT_FALSE(fs::exists(r.dir / f)) << f << " is there before the run that writes it";

    // every line is needed: without the last one the run does not end
    // normally (tried on a copy of the folder as it is now)
    if (!a.lines.empty()) {
      const fs::path copy = testsupport::makeScratchDir();
      fs::copy(r.dir, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      const std::vector<std::string> shorter(a.lines.begin(), a.lines.end() - 1);
      const testsupport::RunResult cut =
          testsupport::runProgram(programPath(a), copy, joined(shorter));
      EXPECT_FALSE(endedNormally(a, cut.out)) << "the last line of " << a.name << " is not needed";
      fs::remove_all(copy);
    }

    const testsupport::RunResult run =
        testsupport::runProgram(programPath(a), r.dir, joined(a.lines));
    r.outputs[a.name] = run.out;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(endedNormally(a, run.out)) << run.out;
    for (std::string_view sign : SIGNS_OF_TROUBLE)
      EXPECT_EQ(run.out.find(sign), std::string::npos) << "the run shows: " << sign << "\n"
                                                       << run.out;
    bool refused = false;
    for (std::string_view sign : SIGNS_OF_REFUSAL) {
      const bool shown = run.out.find(sign) != std::string::npos;
      refused = refused || shown;
      if (!a.refuses) {
        EXPECT_FALSE(shown) << "the run shows: " << sign << "\n" << run.out;
      }
    }
    if (a.refuses) {
      EXPECT_TRUE(refused) << "marked as refusing, but refuses nothing";
    }
    for (const std::string& f : a.writes) {
      EXPECT_TRUE(fs::is_regular_file(r.dir / f)) << f << " was not written";
      if (a.program == "drumo") {
        EXPECT_NE(run.out.find("file called:  " + f + "\n"), std::string::npos)
            << f << " is not reported as retained";
      }
    }
  }
  return r;
}

TEST(DocsDialogue, EveryAnswerFileShownRunsToItsNormalEnd) {
  const Guide g = readGuide();
  ASSERT_FALSE(g.runs.empty()) << "no answer file in docs/dialogue.md";
  const GuideRuns r = runTheGuide(g);
  if (!::testing::Test::HasFailure()) fs::remove_all(r.dir);
}

TEST(DocsDialogue, WhatTheGuideQuotesIsWhatTheRunsShowAndWrite) {
  const Guide g = readGuide();
  ASSERT_FALSE(g.excerpts.empty()) << "no quoted output in docs/dialogue.md";
  const GuideRuns r = runTheGuide(g);
  for (const Block& b : g.excerpts) {
    SCOPED_TRACE("docs/dialogue.md:" + std::to_string(b.line) + ": " + b.what);
    std::string text;
    if (b.what.starts_with("output of ")) {
      const auto out = r.outputs.find(b.what.substr(10));
      ASSERT_NE(out, r.outputs.end()) << "no such answer file";
      text = out->second;
    } else {
      ASSERT_TRUE(fs::is_regular_file(r.dir / b.what)) << "no such file written";
      text = testsupport::readAll(r.dir / b.what);
    }
    EXPECT_TRUE(containsRun(trimmedLines(text), trimmedLines(joined(b.lines))))
        << "not found as quoted in:\n"
        << text;
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(r.dir);
}

// ---- a changed model, and the IOSTAT values

std::string guideText() { return testsupport::readAll(ROOT / "docs" / "dialogue.md"); }

// The section of the guide whose heading ends with title, up to the next one.
std::string guideSection(std::string_view title) {
  const std::string doc = guideText();
  for (std::size_t at = doc.find("\n## "); at != std::string::npos;
       at = doc.find("\n## ", at + 1)) {
    const std::size_t eol = doc.find('\n', at + 1);
    if (!std::string_view(doc).substr(at + 1, eol - at - 1).ends_with(title)) continue;
    return doc.substr(eol, doc.find("\n## ", eol) - eol);
  }
  ADD_FAILURE() << "no section \"" << title << "\" in docs/dialogue.md";
  return {};
}

// A record file in the escaped framing, made of its records' data.
std::string fileOf(const std::vector<std::string>& records) {
  std::string file(1, static_cast<char>(0xFC));
  for (const std::string& r : records) file += eq4::escapedRecord(r);
  return file;
}

// The bundled model's records, changed as the modeller's own program would.
class ChangedModel {
 public:
  ChangedModel()
      : records_(eq4::escapedRecords(testsupport::readAll(ROOT / "examples" / "threeind.EQ4"))) {}

  void version(std::int32_t v) { put(data("MODL"), 12, static_cast<std::uint32_t>(v)); }

  // The coefficient of column (from 1) in equation row; returns the old one.
  float coefficient(int column, int row, float value) {
    const std::string& pointers = data("CPTR");
    const std::string& rows = data("RPOS");
    const int count = static_cast<int>(word(data("NONZ"), 12));
    const int first = static_cast<int>(word(pointers, 16 + 4 * (column - 1)));
    const int end = column < static_cast<int>(word(pointers, 12))
                        ? static_cast<int>(word(pointers, 16 + 4 * column))
                        : count + 1;
    for (int k = first; k < end; ++k) {
      if (static_cast<int>(word(rows, 16 + 4 * (k - 1))) != row) continue;
      std::string& values = data("NONZ");
      const float old = std::bit_cast<float>(word(values, 16 + 4 * (k - 1)));
      put(values, 16 + 4 * (k - 1), std::bit_cast<std::uint32_t>(value));
      return old;
    }
    ADD_FAILURE() << "no coefficient of column " << column << " in equation " << row;
    return 0.0f;
  }

  void write(const fs::path& path) const { testsupport::writeAll(path, fileOf(records_)); }

 private:
  // The data record after the block's header record (the whole array).
  std::string& data(std::string_view label) {
    const auto h = std::find(records_.begin(), records_.end(), label);
    if (h == records_.end() || h + 1 == records_.end()) throw std::runtime_error("no block");
    return *(h + 1);
  }
  static std::uint32_t word(const std::string& r, std::size_t at) {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b) v = v << 8 | static_cast<unsigned char>(r.at(at + b));
    return v;
  }
  static void put(std::string& r, std::size_t at, std::uint32_t v) {
    for (int b = 0; b < 4; ++b) r.at(at + b) = static_cast<char>(v >> (8 * b) & 0xFF);
  }

  std::vector<std::string> records_;
};

bool endsAtStage5(const testsupport::RunResult& r) {
  return r.out.find("\n END OF STAGE 5.\n") != std::string::npos;
}

TEST(DocsDialogue, AnOldLuFileOfOtherCoefficientsIsTakenUnlessTheVersionWasRaised) {
  const fs::path dir = testsupport::makeScratchDir();
  const auto drumo = [&dir](const std::string& input) {
    return testsupport::runProgram(DRUMO_EXE, dir, input);
  };
  // a 5% rise in govspend, the cumulative column of gdp, the environment
  // from the old LU file or from the old ENVIRONMENT file; gdp as printed
  const auto govspend = [&drumo](const std::string& solution, bool lu) {
    return drumo("threeind\n" + solution + (lu ? "\nl\nthreeind\nn\n" : "\ne\nthreeind\nn\n0.1\n") +
                 "1\ngovspend\nn\n5\nn\n1\ngdp\n**end\n");
  };
  const auto gdp = [&dir](const std::string& solution) {
    testsupport::runProgram(TALVIX_EXE, dir, solution + "\na\n" + solution + "\ngdp\n3\n");
    for (const std::string& l : trimmedLines(testsupport::readAll(dir / (solution + ".TA5"))))
      if (l.starts_with("  gdp           1 ")) return words(l).back();
    ADD_FAILURE() << "no row of gdp in " << solution << ".TA5";
    return std::string();
  };

  // the LU and ENVIRONMENT files of the bundled model
  ChangedModel model;
  model.write(dir / "threeind.EQ4");
  ASSERT_TRUE(
      endsAtStage5(drumo(testsupport::readAll(ROOT / "examples" / "new-environment.answers"))));
  ASSERT_TRUE(endsAtStage5(govspend("before", true)));

  // two coefficients changed, the version kept: the LU file is taken silently
  EXPECT_EQ(model.coefficient(12, 10, -0.8f), -0.9f) << "gdp in the consumption equation";
  EXPECT_EQ(model.coefficient(18, 8, -0.4f), -0.3f) << "govspend in the demand for good 3";
  model.write(dir / "threeind.EQ4");
  const testsupport::RunResult stale = govspend("stale", true);
  EXPECT_TRUE(endsAtStage5(stale)) << stale.out;
  for (std::string_view sign : {"WARNING", "ERROR", "Your choice"})
    EXPECT_EQ(stale.out.find(sign), std::string::npos) << stale.out;
  ASSERT_TRUE(endsAtStage5(govspend("fresh", false)));

  // the guide's figures
  const std::string section = guideSection("Changing a model");
  const std::string before = gdp("before"), staleGdp = gdp("stale"), fresh = gdp("fresh");
  const auto mentions = [&section](const std::string& v) {
    for (std::size_t at = section.find(" " + v); at != std::string::npos;
         at = section.find(" " + v, at + 1)) {
      const std::size_t after = at + 1 + v.size();
      if (after == section.size() || std::isdigit(static_cast<unsigned char>(section[after])) == 0)
        return true;
    }
    return false;
  };
  for (const std::string& v : {staleGdp, fresh, before})
    EXPECT_TRUE(mentions(v)) << "gdp " << v << " is not in the guide's section";
  EXPECT_EQ(std::lround(100 * (std::stod(staleGdp) / std::stod(fresh) - 1)), 30)
      << staleGdp << " against " << fresh;

  // the version raised: the LU file is refused, the ENVIRONMENT file taken
  // with a warning
  model.version(3);
  model.write(dir / "threeind.EQ4");
  const std::string lu = drumo("threeind\nraised\nl\nthreeind\n").out;
  EXPECT_NE(lu.find(" ??ERROR reading old economic environment.\n"), std::string::npos) << lu;
  EXPECT_NE(lu.find(" The .EQ4 file shows the version number as: "), std::string::npos) << lu;
  EXPECT_EQ(lu.find("Old original exogenous and endogenous description read."), std::string::npos);
  const std::string en = drumo("threeind\nraised\ne\nthreeind\n").out;
  EXPECT_NE(en.find(" **WARNING**"), std::string::npos) << en;
  EXPECT_NE(en.find("Old original exogenous and endogenous description read."), std::string::npos)
      << en;
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// The values in the first column of the guide's table headed IOSTAT.
std::set<std::string> iostatRows() {
  std::set<std::string> values;
  bool inTable = false;
  for (const std::string& l : trimmedLines(guideText())) {
    if (l.starts_with("| IOSTAT |")) {
      inTable = true;
    } else if (inTable && l.starts_with("|") && !l.starts_with("|---")) {
      const std::vector<std::string> w = words(l.substr(1, l.find('|', 1) - 1));
      if (w.size() == 1) values.insert(w[0]);
    } else if (inTable && !l.starts_with("|")) {
      break;
    }
  }
  return values;
}

// A failure of DRUMO's to open or to read a file, and the IOSTAT value it
// shows; the guide's table must explain that value.
struct IostatCase {
  const char* what;
  std::function<void(const fs::path&)> place;
  std::string input;
  int value;
  bool atOpen;  // the name refused, else the run stopped by the read
};

TEST(DocsDialogue, EveryIostatValueOfARealFailureIsInTheGuidesTable) {
  const std::string model = testsupport::readAll(ROOT / "examples" / "threeind.EQ4");
  const auto writes = [](std::string name, std::string bytes) {
    return [name, bytes](const fs::path& dir) { testsupport::writeAll(dir / name, bytes); };
  };
  const auto folder = [](std::string name) {
    return [name](const fs::path& dir) { fs::create_directory(dir / name); };
  };
  const auto fifo = [](std::string name) {
    return [name](const fs::path& dir) { ASSERT_EQ(mkfifo((dir / name).c_str(), 0600), 0); };
  };
  std::string cut = model;  // the identifier's last word dropped: MODL too short
  cut.erase(cut.find("employmen"), 9);
  std::string escape = model;  // FCh before a letter
  escape[escape.find("Three industries")] = static_cast<char>(0xFC);
  const std::string exogenous = "n\nn\nn\nn\nn\nn\nn\nn\na\na\na\n";
  const std::vector<IostatCase> cases = {
      {"no such file", [](const fs::path&) {}, "nosuch\n", 2, true},
      {"a folder", folder("folder.EQ4"), "folder\n", 21, true},
      {"a FIFO", fifo("pipe.EQ4"), "pipe\n", 21, true},
      {"a text file", writes("draft.EQ4", "1.0 2.0\n"), "draft\n", 1004, true},
      {"a record shorter than its items", writes("cut.EQ4", cut), "cut\n", 1001, false},
      {"an escape before a letter", writes("escape.EQ4", escape), "escape\n", 1002, false},
      {"a file cut inside a record", writes("half.EQ4", model.substr(0, model.size() / 2)),
       "half\n", 1003, false},
      {"a shocks file with a word", writes("words.shk", "1.0 two\n"),
       "threeind\nx\nn\n" + exogenous + "n\n0.1\n1\ntechchange\nn\nn\nwords.shk\n", 1005, false},
      {"a new file's name held by a folder", folder("taken.SL4"), "threeind\ntaken\n", 21, true},
      {"a new file's name held by a FIFO", fifo("taken.SL4"), "threeind\ntaken\n", 17, true},
  };
  const std::set<std::string> explained = iostatRows();
  ASSERT_FALSE(explained.empty()) << "no table headed IOSTAT in docs/dialogue.md";
  for (const IostatCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = testsupport::makeScratchDir();
    fs::copy_file(ROOT / "examples" / "threeind.EQ4", dir / "threeind.EQ4");
    c.place(dir);
    const std::string out = testsupport::runProgram(DRUMO_EXE, dir, c.input).out;
    const std::string_view label = c.atOpen ? "(IOSTAT value is:" : "(IOSTAT value:";
    const std::size_t at = out.find(label);
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(std::stoi(out.substr(at + label.size())), c.value) << out;
    if (c.atOpen) {
      EXPECT_NE(out.find(" ?? IT IS IMPOSSIBLE TO OPEN THE FILE\n"), std::string::npos) << out;
      EXPECT_NE(out.find(" POSSIBLY BECAUSE THE FILE DOES NOT EXIST OR\n"), std::string::npos);
    } else {
      EXPECT_NE(out.find("  **STOP since error during read from\n"), std::string::npos) << out;
    }
    EXPECT_TRUE(explained.contains(std::to_string(c.value))) << "IOSTAT " << c.value;
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
  }
}

}  // namespace
