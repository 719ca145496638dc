// Faults that arrive as signals: the handler writes what the terminal is
// owed, deletes the files marked incomplete, writes the diagnostic and ends
// the process with status 4. It runs on a stack of its own, so that a stack
// overflow reaches it too.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "emergency.hpp"
#include "platform/fatal.hpp"

namespace plat {

namespace {

struct FaultKind {
  int sig;
  const char* what;
};

constexpr FaultKind kinds[] = {
    {SIGFPE, "arithmetic fault"},
    {SIGSEGV, "memory fault"},
    {SIGBUS, "memory fault (bus error)"},
    {SIGILL, "illegal instruction"},
    {SIGABRT, "abnormal end"},
};

alignas(16) char faultStack[64 * 1024];

void onFault(int sig) {
  emergencyTerminal();
  emergencyUnlinkIncomplete();
  const char* what = "fault";
  for (const FaultKind& k : kinds)
    if (k.sig == sig) what = k.what;
  writeAll(STDERR_FILENO, RUN_ENDED, sizeof RUN_ENDED - 1);
  writeAll(STDERR_FILENO, what, std::strlen(what));
  writeAll(STDERR_FILENO, "\n", 1);
  _exit(EXIT_UNCHECKED);
}

}  // namespace

bool writeAll(int fd, const char* s, unsigned long n) noexcept {
  while (n > 0) {
    const ssize_t w = ::write(fd, s, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    s += w;
    n -= static_cast<unsigned long>(w);
  }
  return true;
}

void installFaultHandlers() {
  stack_t st{};
  st.ss_sp = faultStack;
  st.ss_size = sizeof faultStack;
  sigaltstack(&st, nullptr);
  struct sigaction sa {};
  sa.sa_handler = onFault;
  sigfillset(&sa.sa_mask);
  // a fault inside the handler gets the default action instead
  sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
  for (const FaultKind& k : kinds) sigaction(k.sig, &sa, nullptr);
}

}  // namespace plat
