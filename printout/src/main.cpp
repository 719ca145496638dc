// TALVIX: print-out of simulation results.
#include "platform/process.hpp"
#include "printout/talvix.hpp"

int main() {
  plat::startRun();
  plat::endRun(talvix::talvixMain());
}
