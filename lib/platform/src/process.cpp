// Start and end of a run.
#include "platform/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "emergency.hpp"
#include "platform/fatal.hpp"
#include "platform/output.hpp"
#include "platform/units.hpp"

namespace plat {

namespace {

// A keyboard break, or a request from outside to end the run (hangup,
// termination, quit), leaves no incomplete output file behind.
void onBreak(int /*sig*/) {
  emergencyUnlinkIncomplete();
  _exit(EXIT_BREAK);
}

// A standard stream that the run was started without is held by the null
// device, so that no file opened later takes its place: input then ends at
// once, and output (opened for reading) fails as a terminal write.
void holdStandardStreams() {
  const int modes[3] = {O_RDONLY, O_RDONLY, O_WRONLY};
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int held = open("/dev/null", modes[fd]);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

}  // namespace

void startRun() {
  holdStandardStreams();
  installFaultHandlers();
  // a signal the run was started with ignored (nohup, a background job)
  // stays ignored
  for (const int sig : {SIGINT, SIGHUP, SIGTERM, SIGQUIT}) {
    struct sigaction inherited {};
    if (sigaction(sig, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) continue;
    std::signal(sig, onBreak);
  }
  // a closed output pipe and a file-size limit show as failed writes
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

void endRun(int status) {
  finishTerminalLine();
  closeAllUnits();
  std::exit(status);
}

}  // namespace plat
