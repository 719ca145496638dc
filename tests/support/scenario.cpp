/*
 * Turns a scenario file into a Scenario, runs the named program on it in a scratch directory and
 * reports every difference through gtest. Control runs through checkScenario: it places the
 * fixtures, remembers the kept files, runs the program and compares status, output and files in
 * the scenario's visible forms. The other runners fork by themselves, because file limits, pipes
 * and signal dispositions have to be set between fork and exec. The only shared state is the
 * registry of fixture builders, which must be filled before a scenario that names setups is
 * placed.
 */
#include "scenario.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so callers test for existence where that
// difference matters.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeAll(const fs::path& p, const std::string& s) {
  std::ofstream out(p, std::ios::binary);
  out << s;
}

namespace {

// Inside single quotes the shell takes everything literally except the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'') {
      q += "'\\''";
    } else {
      q += c;
    }
  }
  return q + "'";
}

// Drops whatever is not a hexadecimal digit, so spacing and line breaks in a scenario's hex
// section do not matter: "0A ff" gives "0aff".
std::string normaliseHex(std::string_view s) {
  std::string out;
  for (char c : s)
    if (std::isxdigit(static_cast<unsigned char>(c)) != 0)
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Text files on disk end lines with CR LF; the expected form uses new lines.
std::string textFileToExpected(const std::string& raw) {
  std::string s;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
      s += '\n';
      ++i;
    } else if (raw[i] == '\n') {
      // A line feed without its carriage return is marked, or it would compare equal to a proper
      // line end: "a\r\nb\n" becomes "a\nb<LF>".
      s += "<LF>";
    } else {
      s += raw[i];
    }
  }
  return showControls(s);
}

// Given text files are written with CR LF line ends.
std::string expectedToTextFile(const std::string& s) {
  std::string raw;
  for (char c : s) {
    if (c == '\n') {
      raw += "\r\n";
    } else {
      raw += c;
    }
  }
  return raw;
}

}  // namespace

// Every carriage return is shown, even one before a line feed; textFileToExpected therefore folds
// its CR LF pairs before calling this.
std::string showControls(std::string_view raw) {
  std::string s;
  for (char c : raw) {
    if (c == '\r') {
      s += "<CR>";
    } else if (c == '\f') {
      s += "<FF>";
    } else {
      s += c;
    }
  }
  return s;
}

std::string hexBytes(std::string_view raw) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    // Where char is signed, a byte such as 0xff would shift to a negative index without this
    // conversion.
    const auto b = static_cast<unsigned char>(raw[i]);
    s += digits[b >> 4];
    s += digits[b & 15];
    s += (i % 16 == 15) ? '\n' : ' ';
  }
  // Rows hold 16 pairs; a partial last row ends in a space, which becomes the line end. 17 bytes
  // give one full row and one row of a single pair.
  if (!s.empty() && s.back() == ' ') s.back() = '\n';
  return s;
}

Scenario loadScenario(const fs::path& path) {
  Scenario sc;
  sc.path = path.string();
  std::istringstream in(readAll(path));
  std::string line;
  // The text that following lines are added to; null while header lines are being read. It points
  // into sc's strings and vectors, so it is set anew right after each growth of a vector, which
  // may move the elements.
  std::string* section = nullptr;
  while (std::getline(in, line)) {
    // Headings are recognised inside sections too, so no section can contain a line of its own
    // that starts this way.
    if (line.rfind("=== ", 0) == 0) {
      std::istringstream words(line.substr(4));
      std::string kind, name, form;
      words >> kind >> name >> form;
      if (kind == "input") {
        section = &sc.input;
      } else if (kind == "output") {
        section = &sc.output;
      } else if (kind == "given") {
        sc.given.emplace_back(name, "");
        section = &sc.given.back().second;
      } else if (kind == "file" || kind == "absent") {
        ExpectedFile f;
        f.name = name;
        f.kind = kind == "absent" ? ExpectedFile::Kind::Absent
                 : form == "hex"  ? ExpectedFile::Kind::Hex
                                  : ExpectedFile::Kind::Text;
        sc.files.push_back(f);
        section = &sc.files.back().content;
      } else {
        ADD_FAILURE() << path << ": unknown section " << line;
        section = nullptr;
      }
      continue;
    }
    // getline strips the line end and it is put back here, so a section's last line gets one even
    // when the file ends without it. Blank lines and lines starting with "#" are content here.
    if (section != nullptr) {
      *section += line;
      *section += '\n';
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    const std::size_t colon = line.find(':');
    const std::string key = line.substr(0, colon);
    std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
    // With " 4" this leaves "4"; a value of spaces only has no such position, and erasing up to
    // npos empties it.
    value.erase(0, value.find_first_not_of(' '));
    if (key == "program") {
      sc.program = value;
    } else if (key == "status") {
      sc.status = std::atoi(value.c_str());
    } else if (key == "setup") {
      sc.setups.push_back(value);
    } else if (key == "kept") {
      sc.kept.push_back(value);
    } else {
      ADD_FAILURE() << path << ": unknown header " << line;
    }
  }
  return sc;
}

std::vector<fs::path> scenarioFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() == ".txt") files.push_back(e.path());
  // Directory iteration has no specified order; sorting keeps the list the same from run to run. A
  // missing directory gives an empty list.
  std::sort(files.begin(), files.end());
  return files;
}

// gtest accepts only letters, digits and underscores in parameterised test names, and each must be
// unique: "a-b.txt" and "a_b.txt" would both become "a_b".
std::string ScenarioName::nameOf(const fs::path& p) {
  std::string name = p.stem().string();
  for (char& c : name)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  return name;
}

int descriptorOf(const fs::path& file) {
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    // Links of pipes and sockets name no real file; the error code overloads make those compare as
    // false instead of throwing.
    if (fs::equivalent(fs::read_symlink(e.path(), ec), file, ec))
      return std::stoi(e.path().filename().string());
  }
  return -1;
}

fs::path makeScratchDir() {
  // mkdtemp replaces the X characters in place, so the string itself becomes the directory's name.
  std::string tmpl = (fs::temp_directory_path() / "quarbel-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch directory";
  return tmpl;
}

RunResult runProgram(const std::string& exe, const fs::path& dir, const std::string& input) {
  const fs::path in = dir / ".stdin", out = dir / ".stdout", err = dir / ".stderr";
  writeAll(in, input);
  // The redirections belong to the program and are opened after cd, so dir has to be an absolute
  // path. A failing cd keeps the program from starting and shows as a nonzero status.
  const std::string cmd = "cd " + shellQuote(dir.string()) + " && " + shellQuote(exe) + " < " +
                          shellQuote(in.string()) + " > " + shellQuote(out.string()) + " 2> " +
                          shellQuote(err.string());
  const int rc = std::system(cmd.c_str());
  RunResult r;
  r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  r.out = readAll(out);
  r.err = readAll(err);
  fs::remove(in);
  fs::remove(out);
  fs::remove(err);
  return r;
}

RunResult runProgramWithFileLimit(const std::string& exe, const fs::path& dir,
                                  const std::string& input, std::uintmax_t limit,
                                  StandardStreams streams) {
  writeAll(dir / ".stdin", input);
  const bool piped = streams == StandardStreams::Unlimited;
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  if (piped && (pipe(outPipe) != 0 || pipe(errPipe) != 0)) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // The child leaves through _exit, so that it neither runs the test process's exit handlers nor
    // flushes its copied stdio buffers. 126 stands for a failed preparation, 127 for a failed
    // exec.
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int in = open(".stdin", O_RDONLY);
    const int out = piped ? outPipe[1] : open(".stdout", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = piped ? errPipe[1] : open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // Set in the child only, so the test process can still write freely. Exceeding the limit
    // normally raises SIGXFSZ, which kills the process; when ignored, the write fails with an
    // error instead, and an ignored signal stays ignored across exec.
    const rlimit rl{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    setrlimit(RLIMIT_FSIZE, &rl);
    std::signal(SIGXFSZ, SIG_IGN);
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  RunResult r;
  if (piped) {
    // everything the program writes, standard output first: what it writes
    // to its error stream is short enough to wait in its pipe
    const auto drain = [](int (&p)[2]) {
      // While the parent holds a write end, read would never report the end of the pipe.
      close(p[1]);
      std::string s;
      char buf[4096];
      for (ssize_t n; (n = read(p[0], buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(n));
      close(p[0]);
      return s;
    };
    r.out = drain(outPipe);
    r.err = drain(errPipe);
  }
  int status = 0;
  // Waiting comes after the pipes are drained: a program blocked on a full pipe would never end.
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!piped) {
    r.out = readAll(dir / ".stdout");
    r.err = readAll(dir / ".stderr");
  }
  for (const char* f : {".stdin", ".stdout", ".stderr"}) fs::remove(dir / f);
  return r;
}

RunResult runProgramThroughASignal(const std::string& exe, const fs::path& dir,
                                   const std::string& input, const SignalAt& at,
                                   const std::function<void()>& atQuestion) {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    // If the child kept this end, its standard input would not end when the parent closes its own
    // copy.
    close(in[1]);
    close(out[0]);
    // An ignored SIGPIPE would be inherited through exec, so the program is given the default
    // whatever the test process has set.
    std::signal(SIGPIPE, SIG_DFL);
    if (at.startIgnored) std::signal(at.sig, SIG_IGN);
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // a program that has ended leaves the input pipe without a reader
  const auto sigpipe = std::signal(SIGPIPE, SIG_IGN);
  const auto type = [&](const std::string& s) {
    return write(in[1], s.data(), s.size()) == static_cast<ssize_t>(s.size());
  };
  RunResult r;
  bool asked = type(input);
  char buf[4096];
  // The whole output is searched after each read, since the text may arrive split over two of
  // them. A read of nothing means the output ended before the question, and the status will be -1.
  while (asked && r.out.find(at.text) == std::string::npos) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    asked = n > 0;
    if (asked) r.out.append(buf, static_cast<std::size_t>(n));
  }
  if (asked) atQuestion();
  // The child has not been waited for yet, so its pid cannot have passed to another process even
  // if it has already ended.
  kill(pid, at.sig);
  if (!at.rest.empty()) type(at.rest);
  close(in[1]);
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<std::size_t>(n));
  int status = 0;
  waitpid(pid, &status, 0);
  close(out[0]);
  std::signal(SIGPIPE, sigpipe);
  r.status = asked && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

RunResult runProgramToABreak(const std::string& exe, const fs::path& dir,
                             const std::string& input, std::string_view text,
                             const std::function<void()>& atQuestion) {
  // SIGINT is what the terminal's interrupt key sends. With no rest to type, the input ends right
  // after it.
  return runProgramThroughASignal(exe, dir, input, {text, SIGINT, false, ""}, atQuestion);
}

std::map<std::string, FixtureBuilder>& fixtureBuilders() {
  // Built on first use, so builders can be registered from static initialisers in any order.
  static std::map<std::string, FixtureBuilder> builders;
  return builders;
}

void placeScenarioFiles(const Scenario& s, const fs::path& dir) {
  for (const std::string& name : s.setups) {
    const auto b = fixtureBuilders().find(name);
    // A failed ASSERT returns from this function only; the caller has to ask for fatal failures
    // itself, as checkScenario does.
    ASSERT_NE(b, fixtureBuilders().end()) << "unknown setup " << name;
    b->second(dir);
  }
  // Given files come last and so replace a fixture of the same name.
  for (const auto& [name, content] : s.given) writeAll(dir / name, expectedToTextFile(content));
}

void checkScenario(const Scenario& s, const std::map<std::string, std::string>& programs) {
  SCOPED_TRACE(s.path);
  const auto prog = programs.find(s.program);
  ASSERT_NE(prog, programs.end()) << "unknown program " << s.program;
  const fs::path dir = makeScratchDir();
  placeScenarioFiles(s, dir);
  if (::testing::Test::HasFatalFailure()) return;
  std::map<std::string, std::string> before;
  for (const std::string& name : s.kept) {
    EXPECT_TRUE(fs::exists(dir / name)) << name << " missing before the run";
    before[name] = readAll(dir / name);
  }

  const RunResult r = runProgram(prog->second, dir, s.input);
  for (const auto& [name, bytes] : before) {
    EXPECT_TRUE(fs::exists(dir / name)) << name << " should have been kept";
    EXPECT_TRUE(readAll(dir / name) == bytes) << name << " was changed";
  }
  EXPECT_EQ(r.status, s.status) << r.err;
  EXPECT_EQ(showControls(r.out), s.output);
  for (const ExpectedFile& f : s.files) {
    const fs::path p = dir / f.name;
    switch (f.kind) {
      case ExpectedFile::Kind::Absent:
        EXPECT_FALSE(fs::exists(p)) << f.name << " should not exist";
        break;
      case ExpectedFile::Kind::Hex:
        ASSERT_TRUE(fs::exists(p)) << f.name << " missing";
        // Both sides pass through hexBytes, so a mismatch is reported in matching rows of 16
        // bytes, however the scenario laid out its digits.
        EXPECT_EQ(hexBytes(readAll(p)), hexBytes([&] {
                    const std::string h = normaliseHex(f.content);
                    std::string bytes;
                    for (std::size_t i = 0; i + 1 < h.size(); i += 2)
                      bytes += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
                    return bytes;
                  }()))
            << f.name;
        break;
      case ExpectedFile::Kind::Text:
        ASSERT_TRUE(fs::exists(p)) << f.name << " missing";
        EXPECT_EQ(textFileToExpected(readAll(p)), f.content) << f.name;
        break;
    }
  }
  // After a failure the directory stays for inspection; an ASSERT above returns before this line,
  // with the same effect.
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace testsupport
