#pragma once
// The simulated platforms, installed the way the program installs them at start: dialogs answered on
// the console with their default answers, the Linux operating-system services and fixed text metrics.
// The registry (a file or memory) and the host client (one per loaded module) are chosen by the caller.
namespace sim {

void InstallSimulatedPlatforms();

}  // namespace sim
