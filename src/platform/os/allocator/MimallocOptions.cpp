// The allocator's settings in the program and the benchmarks, the only executables built with mimalloc.
// A board part makes and frees hundreds of megabytes of small elements, and every fresh page costs a
// page fault when it is first touched. So memory a run frees stays with the process for its next
// elements instead of going back to the system at once, and memory comes from the system in large pages
// where the system grants them (one fault for 2 MiB instead of 4 KiB). Between them they take a
// quarter to a third off a run.
#include <mimalloc.h>

namespace {

void setAllocatorOptions()
{
    mi_option_disable(mi_option_allow_decommit);
    mi_option_enable(mi_option_large_os_pages);
}

}  // namespace

// The allocator reads its settings as it starts, before any constructor of the program runs; the
// program's pre-initialisation functions run earlier still (the dynamic loader calls them first).
__attribute__((section(".preinit_array"), used)) static void (*const kSetAllocatorOptions)() = setAllocatorOptions;
