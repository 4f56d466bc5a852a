/*
 * Serves small blocks from per-size free lists and turns to malloc when a list is empty or the
 * block is large. take and give derive the list from the size, so a block must come back with the
 * size it was taken with.
 */
#include "engine/base/RecycledStorage.h"

#include <cstdlib>
#include <new>

namespace engine {

RecycledStorage::RecycledStorage(std::size_t keptLimit) : mKeptLimit(keptLimit) {}

RecycledStorage::~RecycledStorage()
{
    for (FreeBlock*& list : mLists) {
        while (list) {
            // The link lies inside the block, so it has to be read before the block is freed.
            FreeBlock* next = list->next;
            std::free(list);
            list = next;
        }
    }
}

RecycledStorage& RecycledStorage::shared()
{
    static RecycledStorage* storage = new RecycledStorage(8u << 20);
    return *storage;
}

void* RecycledStorage::take(std::size_t size)
{
    if (size == 0) size = 1;
    if (size <= kLargestBlock) {
        const std::size_t list = listOf(size);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            if (FreeBlock* block = mLists[list]) {
                mLists[list] = block->next;
                mKeptBytes -= (list + 1) * kStep;
                return block;
            }
        }
        // Allocates the full size of the list, so the block suits any later request there: 20 and
        // 32 bytes both use list 1, with 32-byte blocks.
        size = (list + 1) * kStep;
    }
    if (void* block = std::malloc(size)) return block;
    throw std::bad_alloc();
}

void RecycledStorage::give(void* block, std::size_t size) noexcept
{
    if (!block) return;
    if (size == 0) size = 1;
    if (size <= kLargestBlock) {
        const std::size_t list = listOf(size);
        const std::size_t bytes = (list + 1) * kStep;
        std::lock_guard<std::mutex> lock(mMutex);
        if (mKeptBytes + bytes <= mKeptLimit) {
            // The link overwrites the block's first bytes, so the object in it must already be
            // destroyed.
            auto* freed = static_cast<FreeBlock*>(block);
            freed->next = mLists[list];
            mLists[list] = freed;
            mKeptBytes += bytes;
            return;
        }
    }
    std::free(block);
}

std::size_t RecycledStorage::keptBytes() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mKeptBytes;
}

} // namespace engine
