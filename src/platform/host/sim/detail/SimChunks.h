#pragma once
// Memory for the simulated kinds a board is given by the million (the tracks of a large outline): cut
// one after another from large chunks instead of asked of malloc one object at a time. Objects made
// together lie together and apart from everything else, so the memory the caller frees meanwhile (the
// outline it is placing) stays whole for its next use rather than cut up around the objects; and a
// chunk goes back to the system once its last object is gone. An object's own memory is not reused
// before that, which suits objects that mostly live and go with their board.
#include <cstddef>
#include <memory>
#include <new>

namespace sim::detail {

// Larger requests are left to operator new.
inline constexpr std::size_t kLargestChunked = 1024;

void* ChunkAllocate(std::size_t bytes);
// `bytes` as allocated.
void ChunkFree(void* memory, std::size_t bytes) noexcept;

template <class T>
struct SimChunkAllocator {
    using value_type = T;

    SimChunkAllocator() = default;
    template <class U>
    SimChunkAllocator(const SimChunkAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (n * sizeof(T) > kLargestChunked)
            return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(ChunkAllocate(n * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t n) noexcept
    {
        if (n * sizeof(T) > kLargestChunked)
            ::operator delete(memory);
        else
            ChunkFree(memory, n * sizeof(T));
    }

    friend bool operator==(const SimChunkAllocator&, const SimChunkAllocator&) { return true; }
};

// make_shared for such a kind.
template <class T>
std::shared_ptr<T> MakeChunked()
{
    return std::allocate_shared<T>(SimChunkAllocator<T>{});
}

}  // namespace sim::detail
