#pragma once

#include <cstddef>
#include <mutex>

namespace engine {

// Storage for engine objects that come and go every few frames: spawned items, their sprites,
// the actions they run. A freed block goes on a list of blocks of its size, and the next object
// of that size takes it back, so a steady stream of short-lived objects stops reaching the heap.
// Sizes are rounded up to kStep bytes; blocks over kLargestBlock, and blocks freed while the
// kept ones already fill the limit, go straight back to the heap. Safe to use from any thread.
class RecycledStorage {
public:
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kLargestBlock = 2048;

    explicit RecycledStorage(std::size_t keptLimit);
    ~RecycledStorage();
    RecycledStorage(const RecycledStorage&) = delete;
    RecycledStorage& operator=(const RecycledStorage&) = delete;

    // The storage every engine object is made in (never destroyed: objects may outlive exit).
    static RecycledStorage& shared();

    // A block of at least `size` bytes, aligned for any object; throws std::bad_alloc.
    void* take(std::size_t size);
    // Gives back a block taken with the same size.
    void give(void* block, std::size_t size) noexcept;

    // What the lists hold now, in bytes.
    std::size_t keptBytes() const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kLists = kLargestBlock / kStep;
    static std::size_t listOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

    mutable std::mutex mMutex;
    FreeBlock* mLists[kLists] = {};
    std::size_t mKeptBytes = 0;
    const std::size_t mKeptLimit;
};

} // namespace engine
