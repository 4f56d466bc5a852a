#pragma once

#include "engine/actions/Action.h"

#include <functional>
#include <type_traits>

namespace engine {

// Calls a function with the node the action runs on, once, when it runs. The form with a
// target object retains that object for as long as the action exists.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    // target->method(node); e.g. CallFuncN::create(this, &Obstacle::removeSprite).
    template <class T, class M> static CallFuncN* create(T* target, void (M::*method)(Node*))
    {
        static_assert(std::is_base_of<Ref, T>::value && std::is_base_of<M, T>::value,
                      "the target must be a Ref that has the method");
        if (!target || !method) return nullptr;
        return createWithRetained(target, [target, method](Node* node) { (target->*method)(node); });
    }
    ~CallFuncN() override;

    bool initWithFunction(std::function<void(Node*)> function, Ref* retainedTarget);

    void update(float t) override;
    CallFuncN* clone() const override;
    ActionInstant* reverse() const override;

    Ref* getRetainedTarget() const { return mRetainedTarget; }

private:
    static CallFuncN* createWithRetained(Ref* retainedTarget, std::function<void(Node*)> function);

    std::function<void(Node*)> mFunction;
    Ref* mRetainedTarget = nullptr;
};

} // namespace engine
