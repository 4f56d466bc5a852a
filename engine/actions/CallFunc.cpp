#include "engine/actions/CallFunc.h"

#include "engine/base/Log.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    return createWithRetained(nullptr, std::move(function));
}

CallFunc* CallFunc::createWithRetained(Ref* retainedTarget, std::function<void()> function)
{
    return createAutoreleasedWith<CallFunc>(&CallFunc::initWithFunction, std::move(function), retainedTarget);
}

CallFunc::~CallFunc()
{
    safeRelease(mRetainedTarget);
}

bool CallFunc::initWithFunction(std::function<void()> function, Ref* retainedTarget)
{
    if (!function) {
        logWarning("CallFunc: no function to call");
        return false;
    }
    mFunction = std::move(function);
    assignRetained(mRetainedTarget, retainedTarget);
    return true;
}

void CallFunc::update(float)
{
    // The call may stop and release this action: keep it alive until the call returns.
    retain();
    mFunction();
    release();
}

CallFunc* CallFunc::clone() const
{
    return createWithRetained(mRetainedTarget, mFunction);
}

ActionInstant* CallFunc::reverse() const
{
    return clone();
}

} // namespace engine
