/*
 * Hands a stored function both the node the action runs on and a fixed data pointer. The retained
 * object is kept alive for the function's sake, while the data gets no such care.
 */
#include "engine/actions/CallFuncND.h"

#include "engine/base/Log.h"

namespace engine {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data)
{
    return createWithRetained(nullptr, std::move(function), data);
}

CallFuncND* CallFuncND::createWithRetained(Ref* retainedTarget, std::function<void(Node*, void*)> function,
                                           void* data)
{
    return createAutoreleasedWith<CallFuncND>(&CallFuncND::initWithFunction, std::move(function), data,
                                              retainedTarget);
}

CallFuncND::~CallFuncND()
{
    safeRelease(mRetainedTarget);
}

bool CallFuncND::initWithFunction(std::function<void(Node*, void*)> function, void* data, Ref* retainedTarget)
{
    // An empty std::function would throw in update(), which calls it untested.
    if (!function) {
        logWarning("CallFuncND: no function to call");
        return false;
    }
    mFunction = std::move(function);
    // Only the pointer is stored: what it points to must stay valid for as long as this action or
    // a clone may still run.
    mData = data;
    assignRetained(mRetainedTarget, retainedTarget);
    return true;
}

void CallFuncND::update(float)
{
    // The call may stop and release this action: keep it alive until the call returns.
    retain();
    mFunction(mTarget, mData);
    release();
}

CallFuncND* CallFuncND::clone() const
{
    // Copies share the same data, so a change made through one call is seen by the others.
    return createWithRetained(mRetainedTarget, mFunction, mData);
}

ActionInstant* CallFuncND::reverse() const
{
    return clone();
}

} // namespace engine
