/*
 * Postpones release() calls by queueing raw pointers until a pool is cleared. PoolManager stacks
 * the pools, with its own at the bottom and the latest pushed one as the current pool.
 */
#include "engine/base/AutoreleasePool.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool::AutoreleasePool() { mObjects.reserve(256); }

AutoreleasePool::~AutoreleasePool() { clear(); }

void AutoreleasePool::addObject(Ref* object) { mObjects.push_back(object); }

void AutoreleasePool::clear()
{
    // Swap first: a destructor may autorelease new objects into this pool.
    mDraining.swap(mObjects);
    // An object queued twice is released twice, so each entry must stand for one reference.
    for (Ref* object : mDraining) object->release();
    mDraining.clear();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

PoolManager& PoolManager::instance()
{
    static PoolManager manager;
    return manager;
}

PoolManager::PoolManager() { mPools.push_back(&mMainPool); }

AutoreleasePool& PoolManager::currentPool() { return *mPools.back(); }

void PoolManager::push(AutoreleasePool* pool) { mPools.push_back(pool); }

void PoolManager::pop(AutoreleasePool* pool)
{
    ENGINE_ASSERT(mPools.size() > 1 && mPools.back() == pool, "unbalanced autorelease pool pop");
    // The size test keeps the main pool on the stack, so currentPool() has an element to return.
    if (mPools.size() > 1 && mPools.back() == pool) mPools.pop_back();
}

} // namespace engine
