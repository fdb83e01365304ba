// The allocator's settings in the program and the benchmarks, the only executables built with mimalloc.
// Memory a run frees stays with the process for its next elements instead of going back to the system
// at once: a board part frees and makes again hundreds of megabytes of small elements, and pages given
// back cost a page fault each when they are touched again (a tenth of a large board's run).
#include <mimalloc.h>

namespace {

struct AllocatorOptions {
    AllocatorOptions() { mi_option_disable(mi_option_allow_decommit); }
};

const AllocatorOptions kAllocatorOptions;

}  // namespace
