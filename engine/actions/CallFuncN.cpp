/*
 * Hands the node an action runs on to a stored function. Both ways of creating one meet in
 * createWithRetained, and the retained object, if there is one, is only kept alive, not passed on.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/base/Log.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return createWithRetained(nullptr, std::move(function));
}

CallFuncN* CallFuncN::createWithRetained(Ref* retainedTarget, std::function<void(Node*)> function)
{
    return createAutoreleasedWith<CallFuncN>(&CallFuncN::initWithFunction, std::move(function),
                                             retainedTarget);
}

CallFuncN::~CallFuncN()
{
    safeRelease(mRetainedTarget);
}

bool CallFuncN::initWithFunction(std::function<void(Node*)> function, Ref* retainedTarget)
{
    // Calling an empty std::function throws, so it is refused here and update() need not test for
    // it.
    if (!function) {
        logWarning("CallFuncN: no function to call");
        return false;
    }
    mFunction = std::move(function);
    assignRetained(mRetainedTarget, retainedTarget);
    return true;
}

void CallFuncN::update(float)
{
    // The call may stop and release this action: keep it alive until the call returns.
    retain();
    // The node is read at the time of the call, so a clone run on another node passes that one.
    mFunction(mTarget);
    release();
}

CallFuncN* CallFuncN::clone() const
{
    // Copies the function with whatever it has captured, and retains the object once more for the
    // copy.
    return createWithRetained(mRetainedTarget, mFunction);
}

ActionInstant* CallFuncN::reverse() const
{
    return clone();
}

} // namespace engine
