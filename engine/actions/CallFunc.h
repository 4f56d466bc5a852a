#pragma once

#include "engine/actions/Action.h"

#include <functional>
#include <type_traits>

namespace engine {

// Calls a function once, when it runs. The form with a target object retains that object
// for as long as the action exists, so the call never reaches a destroyed object.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    // target->method(); e.g. CallFunc::create(this, &Farmer::endAnimationShow).
    template <class T, class M> static CallFunc* create(T* target, void (M::*method)())
    {
        static_assert(std::is_base_of<Ref, T>::value && std::is_base_of<M, T>::value,
                      "the target must be a Ref that has the method");
        if (!target || !method) return nullptr;
        return createWithMethod(target, static_cast<Method>(method));
    }
    ~CallFunc() override;

    bool initWithFunction(std::function<void()> function, Ref* retainedTarget);

    void update(float t) override;
    CallFunc* clone() const override;
    ActionInstant* reverse() const override;

    Ref* getRetainedTarget() const { return mRetainedTarget; }

private:
    using Method = void (Ref::*)();
    static CallFunc* createWithRetained(Ref* retainedTarget, std::function<void()> function);
    // target->method() held as it is: nothing to allocate for a call made every frame.
    static CallFunc* createWithMethod(Ref* target, Method method);
    bool initWithMethod(Ref* target, Method method);

    std::function<void()> mFunction;
    Method mMethod = nullptr; // called on the retained target, when there is no function
    Ref* mRetainedTarget = nullptr;
};

} // namespace engine
