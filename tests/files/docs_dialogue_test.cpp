// The worked runs of docs/dialogue.md, read out of the document: every
// answer file it shows runs, in the order shown, in one folder holding the
// bundled model and the files the document gives, to the program's normal
// end, with no answer refused and no line to spare; it writes the files the
// document says it writes; and the terminal output and file contents the
// document quotes are those of these runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

// An answer file: "answers: <program> <name>; writes <file> <file> ...".
struct Answers {
  std::string program;
  std::string name;
  std::vector<std::string> writes;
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
      const std::size_t semi = b.what.find("; writes ");
      const std::vector<std::string> head = words(b.what.substr(0, semi));
      Answers a;
      if (head.size() == 2) {
        a.program = head[0];
        a.name = head[1];
      }
      if (semi != std::string::npos) a.writes = words(b.what.substr(semi + 9));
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

// What a run must not show: a refused or unreadable answer, a stop, a
// warning (a file replaced, a value corrected, an old file of another model).
const std::vector<std::string_view> SIGNS_OF_TROUBLE = {
    "Your choice: '", "?Error reading input", "PLEASE CHECK THE INPUT",   "**STOP",
    "WARNING",        "IMPOSSIBLE TO OPEN",   "ERROR RETURN FROM ROUTINE"};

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

}  // namespace
