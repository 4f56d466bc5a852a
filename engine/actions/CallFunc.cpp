/*
 * Makes an instant action out of a call, held either as a std::function or as a method pointer
 * with its retained object. Each factory fills in one form, update() runs the one that is set, and
 * clone() rebuilds the same form.
 */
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

CallFunc* CallFunc::createWithMethod(Ref* target, Method method)
{
    return createAutoreleasedWith<CallFunc>(&CallFunc::initWithMethod, target, method);
}

bool CallFunc::initWithMethod(Ref* target, Method method)
{
    // The object is as necessary as the method here, because update() calls through it without a
    // test.
    if (!target || !method) {
        logWarning("CallFunc: no function to call");
        return false;
    }
    mMethod = method;
    assignRetained(mRetainedTarget, target);
    return true;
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
    // Null for a plain function; otherwise held only to keep the object alive, as the function is
    // called without it.
    assignRetained(mRetainedTarget, retainedTarget);
    return true;
}

void CallFunc::update(float)
{
    // The call may stop and release this action: keep it alive until the call returns.
    retain();
    // The method pointer decides the form: when it is set, mFunction is empty, and calling that
    // would throw.
    if (mMethod)
        (mRetainedTarget->*mMethod)();
    else
        mFunction();
    release();
}

CallFunc* CallFunc::clone() const
{
    // The copy retains the object for itself, so it may outlive this action.
    if (mMethod) return createWithMethod(mRetainedTarget, mMethod);
    return createWithRetained(mRetainedTarget, mFunction);
}

ActionInstant* CallFunc::reverse() const
{
    // A call has no opposite, so a reversed sequence makes the same call.
    return clone();
}

} // namespace engine
