// One libFuzzer program per target: the build names the target's function.
#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::AbortOnFindings();
    fuzz::InstallQuietPlatforms();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::VANTREL_FUZZ_TARGET(data, size);
}
