// Runs under strace: the program spawned in its folder with its standard
// streams on files, the recording run's trace read into calls per created
// file, and the options of a run with one failing call.
#include "traced_run.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <thread>

// Spawns a program under strace, turns the text of its trace into counts of calls per file, and
// builds the options that make one counted call fail or bring a signal. A recording run comes
// first: its options go to runUnderStrace, and filesUsed reads the trace it leaves. A file's entry
// in that result, with a Fault naming a call and its number, then goes to injectionOptions for a
// second run, after which injected looks in the new trace for the fault's mark. The functions
// share no state of their own, so the trace text and the counts pass through the caller.
extern char** environ;

namespace faults {

// These strings must be strace's own spelling of the calls: filesUsed compares them with the names
// in the trace, and injectionOptions puts them into the trace and inject expressions.
std::string_view callName(Call c) {
  switch (c) {
    case Call::Openat: return "openat";
    case Call::Write: return "write";
    case Call::Close: return "close";
    case Call::Unlink: return "unlink";
    case Call::Unlinkat: return "unlinkat";
    case Call::Read: return "read";
    case Call::Pread64: return "pread64";
    case Call::Readv: return "readv";
  }
  return "";
}

std::string_view callError(Call c) { return c == Call::Write ? "ENOSPC" : "EIO"; }

std::string signalName(int sig) {
  switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGQUIT: return "SIGQUIT";
  }
  return std::to_string(sig);
}

// A signal outranks endOfFile, which outranks the error, the same order as in injectionOptions. A
// write fault with n = 3 and no signal reads "write #3 fails with ENOSPC".
std::string Fault::describe() const {
  const std::string at = std::string(callName(call)) + " #" + std::to_string(n);
  if (signal != 0) return signalName(signal) + " at " + at;
  if (endOfFile) return at + " finds the end of the file";
  return at + " fails with " + std::string(callError(call));
}

std::string Ending::describe() const {
  // Tested first because a run killed at the limit keeps exited false and status -1, which the
  // next line would report as a signal.
  if (timedOut) return "killed at the time limit";
  if (!exited) return "ended by signal " + std::to_string(status);
  return "status " + std::to_string(status);
}

std::string findStrace() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // An empty PATH entry stands for the current directory.
    const fs::path exe = fs::path(dir.empty() ? "." : dir) / "strace";
    if (access(exe.c_str(), X_OK) == 0) return exe.string();
  }
  return "";
}

Ending runUnderStrace(const std::string& strace, const std::vector<std::string>& options,
                      const std::string& program, const Place& at, std::chrono::seconds limit) {
  // the command line
  std::vector<std::string> words = {strace};
  words.insert(words.end(), options.begin(), options.end());
  words.push_back("-o");
  words.push_back(at.trace.string());
  words.push_back("--");
  words.push_back(program);
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not grow or change from here until the
  // spawn.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // the environment, where LeakSanitizer (of a sanitizer build) is off: it
  // cannot run under ptrace
  std::vector<std::string> vars;
  // The inherited entry is left out so that the one added below is the sole ASAN_OPTIONS in the
  // list.
  for (char** e = environ; *e != nullptr; ++e)
    if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) vars.emplace_back(*e);
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The inherited options stay in front, so detect_leaks=0 comes last and wins over an earlier
  // setting: "a=1" becomes "ASAN_OPTIONS=a=1:detect_leaks=0".
  vars.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") + ":detect_leaks=0");
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);

  // the folder, the standard streams, a process group of its own
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order they are added, so relative stream paths in the opens below
  // resolve from at.folder.
  posix_spawn_file_actions_addchdir_np(&actions, at.folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, at.input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, at.output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, at.errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  // Group 0 makes the child the leader of a new group whose id is its pid, which the kill(-pid)
  // below depends on.
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, strace.c_str(), &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  Ending end;
  // A failed spawn gives the default Ending: not exited, status -1, not timed out.
  if (spawned != 0) return end;

  // wait for the end, or kill the group at the limit
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int st = 0;
  while (waitpid(pid, &st, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      // The negative pid reaches the whole group, so the traced program dies along with strace;
      // the waitpid after it reaps the child.
      kill(-pid, SIGKILL);
      waitpid(pid, &st, 0);
      end.timedOut = true;
      return end;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // strace ends the way its traced program did, by the same exit status or signal, so its own wait
  // status describes the program.
  end.exited = WIFEXITED(st);
  end.status = end.exited ? WEXITSTATUS(st) : WIFSIGNALED(st) ? WTERMSIG(st) : -1;
  return end;
}

// filesUsed depends on these: -y prints the path after each descriptor, and -s 0 keeps the data
// read or written out of the trace, while file names are still printed in full.
std::vector<std::string> recordingOptions() {
  return {"-f", "-qq", "-s", "0", "-y", "-e",
          "trace=open,openat,creat,read,pread64,readv,write,close,unlink,unlinkat"};
}

namespace {

// One line of the recording trace: "PID name(arguments) = result".
struct TraceLine {
  std::string pid;
  std::string name;
  std::string args;
  std::string result;
};

// "12 close(3</a/b>) = 0" gives pid "12", name "close", args "3</a/b>" and result "0". Lines
// without a call and a result, such as those for signals, return false and leave t untouched.
bool parseLine(const std::string& line, TraceLine& t) {
  const std::size_t pos = line.find_first_not_of("0123456789 ");
  const std::size_t open = line.find('(', pos);
  // The last " = " is taken, since a file name in the arguments may hold one too.
  const std::size_t eq = line.rfind(" = ");
  if (pos == std::string::npos || open == std::string::npos || eq == std::string::npos || eq < open)
    return false;
  const std::size_t close = line.find_last_not_of(' ', eq);  // strace pads before " = "
  if (line[close] != ')') return false;
  t.pid = line.substr(0, line.find(' '));
  t.name = line.substr(pos, open - pos);
  t.args = line.substr(open + 1, close - open - 1);
  t.result = line.substr(eq + 3);
  return true;
}

// The path strace shows after a descriptor, "3</a/b>", from pos on.
std::string shownPath(const std::string& s, std::size_t pos = 0) {
  const std::size_t lt = s.find('<', pos);
  const std::size_t gt = s.find('>', lt);
  if (lt == std::string::npos || gt == std::string::npos) return "";
  return s.substr(lt + 1, gt - lt - 1);
}

// The first quoted name in the arguments.
std::string quotedName(const std::string& args) {
  const std::size_t q = args.find('"');
  // Without any quote q + 1 wraps to 0 and this search finds nothing either; the test below covers
  // both.
  const std::size_t e = args.find('"', q + 1);
  if (q == std::string::npos || e == std::string::npos) return "";
  return args.substr(q + 1, e - q - 1);
}

}  // namespace

std::map<fs::path, FileCalls> filesUsed(const std::string& trace, const fs::path& folder) {
  std::map<fs::path, FileCalls> calls;
  std::map<std::string, bool> writers;  // "pid fd" of each open descriptor: opened for writing
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    TraceLine t;
    if (!parseLine(line, t)) continue;
    const std::string name = quotedName(t.args);
    // A relative name is joined to dir and normalised, so "./x" and "x" in /w both become /w/x and
    // share one entry.
    const auto byName = [&](const fs::path& dir) {
      return (fs::path(name).is_absolute() ? fs::path(name) : dir / name).lexically_normal();
    };
    // An open's result "3</w/x>" and a close's argument "3</w/x>" both give "12 3" for pid 12,
    // which is how a close finds its open.
    const auto descriptor = [&](const std::string& shown) { return t.pid + " " + shown.substr(0, shown.find('<')); };

    // opens, by the name opened; those that create, and their descriptors
    if (t.name == "open" || t.name == "openat" || t.name == "creat") {
      const bool creates = t.name == "creat" || t.args.find("O_CREAT") != std::string::npos;
      const bool writes = creates || t.args.find("O_WRONLY") != std::string::npos ||
                          t.args.find("O_RDWR") != std::string::npos;
      if (t.name == "openat" && !name.empty()) {
        // Counted before the result is looked at, so a failed openat has its number as well.
        FileCalls& f = calls[byName(folder)];
        ++f.count[static_cast<std::size_t>(Call::Openat)];
        f.names.insert(name);
      }
      const std::string path = shownPath(t.result);
      // A failed open shows no path in its result, and there is no descriptor to remember.
      if (path.empty()) continue;
      writers[descriptor(t.result)] = writes;
      if (!creates) continue;
      calls[path].created = true;
      calls[path].names.insert(name);
      continue;
    }

    // the calls on a descriptor or a name
    fs::path file;
    Call c = Call::Write;
    // Just the calls that take a descriptor match here; the unlinks carry a name and are resolved
    // below.
    const auto byDescriptor = std::find_if(CALLS.begin(), CALLS.end(), [&](Call k) {
      return (k == Call::Write || k == Call::Close || isRead(k)) && t.name == callName(k);
    });
    if (byDescriptor != CALLS.end()) {
      file = shownPath(t.args);
      c = *byDescriptor;
    } else if (t.name == "unlink") {
      file = byName(folder);
      c = Call::Unlink;
    } else if (t.name == "unlinkat") {
      // The name is relative to the directory shown with the first argument: 4</w>, "x" gives
      // /w/x.
      file = byName(shownPath(t.args));
      c = Call::Unlinkat;
    } else {
      continue;
    }
    if (file.empty()) continue;
    FileCalls& f = calls[file];
    // Numbered from 1 for each call and file, the numbering that Fault::n uses.
    const int n = ++f.count[static_cast<std::size_t>(c)];
    if (c == Call::Unlink || c == Call::Unlinkat) f.names.insert(name);
    if (c == Call::Close) {
      const auto w = writers.find(descriptor(t.args));
      if (w != writers.end() && !w->second) f.readerCloses.insert(n);
      // The number may be given out again by a later open, so the entry must go with the close.
      // Descriptors the trace never saw opened, such as inherited ones, have none.
      if (w != writers.end()) writers.erase(w);
    }
  }

  // the files of the folder itself
  std::erase_if(calls, [&](const auto& entry) { return entry.first.parent_path() != folder; });
  return calls;
}

std::vector<std::string> injectionOptions(const fs::path& file, const FileCalls& calls, const Fault& f) {
  // descriptors are matched by the absolute path, names by the names used;
  // a signal is not sent from a stop that seccomp-bpf brings
  std::vector<std::string> o = {"-f", "-qq", "-s", "0", "-P", file.string()};
  // Placed right after -f, which this option requires.
  if (f.signal == 0) o.insert(o.begin() + 1, "--seccomp-bpf");
  for (const std::string& name : calls.names) {
    if (name == file.string()) continue;
    o.push_back("-P");
    o.push_back(name);
  }
  const std::string call(callName(f.call));
  // retval=0 makes a read return no bytes, which the program takes for the end of the file.
  const std::string what = f.signal != 0 ? "signal=" + signalName(f.signal)
                           : f.endOfFile  ? std::string("retval=0")
                                          : "error=" + std::string(callError(f.call));
  o.push_back("-e");
  o.push_back("trace=" + call);
  o.push_back("-e");
  // A write fault with n = 2 gives "inject=write:error=ENOSPC:when=2".
  o.push_back("inject=" + call + ":" + what + ":when=" + std::to_string(f.n));
  return o;
}

bool injected(const std::string& trace, const Fault& f) {
  // A delivered signal has a line of its own, such as "--- SIGTERM {", whereas a changed result is
  // marked on the line of the call.
  if (f.signal != 0) return trace.find("--- " + signalName(f.signal) + " ") != std::string::npos;
  return trace.find("(INJECTED)") != std::string::npos;
}

}  // namespace faults
