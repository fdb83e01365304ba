#pragma once
// The simulated platforms, installed the way the program installs them at start: dialogs answered on
// the console with their default answers, the Linux operating-system services, fixed text metrics, a
// SolidWorks that keeps nothing beyond its server's life, and the zip kit over libzip. The registry (a
// file or memory), the host client (one per loaded module) and a SolidWorks on a model folder are
// chosen by the caller.
namespace sim {

void InstallSimulatedPlatforms();

}  // namespace sim
