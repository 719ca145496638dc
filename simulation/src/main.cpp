// DRUMO: simulations with linear economic models.
#include "platform/process.hpp"
#include "simulation/drumo.hpp"

int main() {
  plat::startRun();
  plat::endRun(drumo::drumoMain());
}
