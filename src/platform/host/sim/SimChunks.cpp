#include "platform/host/sim/detail/SimChunks.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VANTREL_CHUNK_ASAN 1
#endif

namespace sim::detail {

namespace {

// A chunk is aligned to its size, so an object's chunk is its address rounded down.
constexpr std::size_t kChunkBytes = std::size_t{2} << 20;
constexpr std::size_t kGrain = alignof(std::max_align_t);

#ifdef VANTREL_CHUNK_ASAN
// Under the address sanitizer a chunk's memory is poisoned but for the objects living in it, and each
// object is followed by a poisoned gap: a use after free, or past an object's end, is reported as it
// would be in malloc's memory (an object's memory is never handed out again while its chunk lives).
constexpr std::size_t kGap = kGrain;
void poison(void* memory, std::size_t bytes) { ASAN_POISON_MEMORY_REGION(memory, bytes); }
void unpoison(void* memory, std::size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(memory, bytes); }
#else
constexpr std::size_t kGap = 0;
void poison(void*, std::size_t) {}
void unpoison(void*, std::size_t) {}
#endif

struct Chunk {
    // The objects in the chunk, and one more while it is the thread's chunk to cut from.
    std::atomic<std::size_t> Live{1};
};
constexpr std::size_t kHeader = (sizeof(Chunk) + kGrain - 1) / kGrain * kGrain;

std::size_t rounded(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain * kGrain; }

void release(Chunk* chunk) noexcept
{
    if (chunk->Live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        unpoison(chunk, kChunkBytes);
        chunk->~Chunk();
        std::free(chunk);
    }
}

// The chunk a thread cuts from; given up when the thread ends.
struct Cutting {
    Chunk* Current = nullptr;
    std::size_t Used = 0;
    ~Cutting()
    {
        if (Current)
            release(Current);
    }
};

thread_local Cutting cutting;

}  // namespace

void* ChunkAllocate(std::size_t bytes)
{
    bytes = rounded(bytes);
    Cutting& c = cutting;
    if (!c.Current || c.Used + bytes + kGap > kChunkBytes) {
        void* raw = std::aligned_alloc(kChunkBytes, kChunkBytes);
        if (!raw)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // Filled object by object from the start: whole large pages fault far less often.
        madvise(raw, kChunkBytes, MADV_HUGEPAGE);
#endif
        if (c.Current)
            release(c.Current);
        c.Current = new (raw) Chunk{};
        c.Used = kHeader;
        poison(reinterpret_cast<char*>(raw) + kHeader, kChunkBytes - kHeader);
    }
    c.Current->Live.fetch_add(1, std::memory_order_relaxed);
    void* memory = reinterpret_cast<char*>(c.Current) + c.Used;
    c.Used += bytes + kGap;
    unpoison(memory, bytes);
    return memory;
}

void ChunkFree(void* memory, std::size_t bytes) noexcept
{
    if (!memory)
        return;
    poison(memory, rounded(bytes));
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    release(reinterpret_cast<Chunk*>(address & ~(kChunkBytes - 1)));
}

}  // namespace sim::detail
