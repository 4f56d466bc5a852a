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
        return createWithRetained(target, [target, method]() { (target->*method)(); });
    }
    ~CallFunc() override;

    bool initWithFunction(std::function<void()> function, Ref* retainedTarget);

    void update(float t) override;
    CallFunc* clone() const override;
    ActionInstant* reverse() const override;

    Ref* getRetainedTarget() const { return mRetainedTarget; }

private:
    static CallFunc* createWithRetained(Ref* retainedTarget, std::function<void()> function);

    std::function<void()> mFunction;
    Ref* mRetainedTarget = nullptr;
};

} // namespace engine
