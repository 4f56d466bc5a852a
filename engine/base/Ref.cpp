#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::size_t> gLiveObjects{0};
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
