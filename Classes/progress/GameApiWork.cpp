// The worker thread's side of GameApi and the picture store it shares with the main thread.
#include "Classes/progress/GameApi.h"

#include "Classes/online/WorkQueue.h"

void GameApi::addWorkToQueue(const ThreadWork& work)
{
    // The queue pointer is used without a null check here and in the next two methods, so the
    // queue must exist before any of them is called.
    mWorkQueue->addWork(work);
}

void GameApi::clearWorkerQueue()
{
    mWorkQueue->clear();
}

void GameApi::requestCallback(float)
{
    mWorkQueue->deliverResults();
}

MemoryStruct* GameApi::getImageMemoryStruct(const std::string& key)
{
    // The lock covers the lookup only. The store still owns the returned struct, and replacing or
    // removing its key deletes it; copyImageBytes gives a copy independent of that.
    std::lock_guard<std::mutex> lock(mDataMutex);
    auto found = mImages.find(key);
    return found == mImages.end() ? nullptr : found->second;
}

void GameApi::addMemoryStruct(const std::string& key, MemoryStruct* memory)
{
    if (!memory) {
        // Null means removal. This happens before the lock is taken because removeMemoryStruct
        // locks the same non-recursive mutex.
        removeMemoryStruct(key);
        return;
    }
    MemoryStruct* replaced = nullptr;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        MemoryStruct*& slot = mImages[key];
        // Adding the pointer already stored under the key must not delete it, so only a different
        // struct is marked for deletion.
        if (slot != memory) replaced = slot;
        slot = memory;
    }
    delete replaced;
}

void GameApi::removeMemoryStruct(const std::string& key)
{
    MemoryStruct* removed = nullptr;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        auto found = mImages.find(key);
        if (found == mImages.end()) return;
        removed = found->second;
        mImages.erase(found);
    }
    delete removed;
}

void GameApi::clearAllMemoryStructs()
{
    std::map<std::string, MemoryStruct*> images;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        // Swapping empties the store in one short step under the lock; the structs are then
        // deleted without holding up other threads.
        images.swap(mImages);
    }
    for (auto& entry : images)
        delete entry.second;
}

bool GameApi::appendToMemoryStruct(const std::string& key, const void* data, std::size_t size)
{
    std::lock_guard<std::mutex> lock(mDataMutex);
    MemoryStruct*& slot = mImages[key];
    // The first block of a download creates the entry, which remains, empty, if the append then
    // fails.
    if (!slot) slot = new MemoryStruct();
    return slot->append(data, size);
}

bool GameApi::copyImageBytes(const std::string& key, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    std::lock_guard<std::mutex> lock(mDataMutex);
    auto found = mImages.find(key);
    if (found == mImages.end() || !found->second) return false;
    const MemoryStruct& memory = *found->second;
    // The bytes are copied under the lock so that no append or removal can free them midway. An
    // existing but empty struct gives true with no bytes.
    bytes.assign(memory.mMemory, memory.mMemory + memory.mSize);
    return true;
}
