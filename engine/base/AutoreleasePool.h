#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds references handed over by autorelease() and drops them on clear().
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every held reference once. Objects autoreleased while clearing
    // land in the pool again and are released on the next clear.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return mObjects.size(); }

private:
    std::vector<Ref*> mObjects;
    std::vector<Ref*> mDraining;
};

// The stack of pools; the director drains the bottom one after every frame.
// Code that makes many temporaries can push a pool of its own with a
// ScopedAutoreleasePool.
class PoolManager {
public:
    static PoolManager& instance();

    AutoreleasePool& currentPool();
    void push(AutoreleasePool* pool);
    void pop(AutoreleasePool* pool);

private:
    PoolManager();
    std::vector<AutoreleasePool*> mPools;
    AutoreleasePool mMainPool;
};

class ScopedAutoreleasePool {
public:
    ScopedAutoreleasePool() { PoolManager::instance().push(&mPool); }
    ~ScopedAutoreleasePool()
    {
        PoolManager::instance().pop(&mPool);
        mPool.clear();
    }

private:
    AutoreleasePool mPool;
};

} // namespace engine
