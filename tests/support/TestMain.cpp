// The main of every test program: the simulated platforms are installed as the program installs them,
// and each test replaces what it needs for its own scope.
#include <gtest/gtest.h>

#include "platform/sim/InstallSimulations.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    sim::InstallSimulatedPlatforms();
    return RUN_ALL_TESTS();
}
