/*
 * Gives engine objects their reference count and storage: release() deletes an object whose count
 * drops to zero, and the memory goes back to the allocator that operator new took it from. A
 * process-wide atomic tally follows construction and destruction.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RecycledStorage.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::size_t> gLiveObjects{0};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif
} // namespace

void* Ref::operator new(std::size_t size)
{
    return kRecycle ? RecycledStorage::shared().take(size) : ::operator new(size);
}

void Ref::operator delete(void* block, std::size_t size) noexcept
{
    // Tests the same flag as operator new, because a block must return to the allocator it came
    // from. The virtual destructor makes size that of the most derived type.
    if (kRecycle)
        RecycledStorage::shared().give(block, size);
    else
        ::operator delete(block);
}

Ref::Ref() { ++gLiveObjects; }

Ref::~Ref() { --gLiveObjects; }

void Ref::retain()
{
    ENGINE_ASSERT(mReferenceCount > 0, "retain on a released object");
    ++mReferenceCount;
}

void Ref::release()
{
    ENGINE_ASSERT(mReferenceCount > 0, "release on a released object");
    if (--mReferenceCount == 0) delete this;
}

Ref* Ref::autorelease()
{
    PoolManager::instance().currentPool().addObject(this);
    return this;
}

std::size_t Ref::liveObjectCount() { return gLiveObjects.load(); }

} // namespace engine
