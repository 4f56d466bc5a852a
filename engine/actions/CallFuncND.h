#pragma once

#include "engine/actions/Action.h"

#include <functional>
#include <type_traits>

namespace engine {

// Calls a function with the node the action runs on and a data pointer given at creation,
// once, when it runs. The data is not owned. The form with a target object retains that
// object for as long as the action exists.
class CallFuncND : public ActionInstant {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);
    template <class T, class M>
    static CallFuncND* create(T* target, void (M::*method)(Node*, void*), void* data)
    {
        static_assert(std::is_base_of<Ref, T>::value && std::is_base_of<M, T>::value,
                      "the target must be a Ref that has the method");
        if (!target || !method) return nullptr;
        return createWithRetained(
            target, [target, method](Node* node, void* d) { (target->*method)(node, d); }, data);
    }
    ~CallFuncND() override;

    bool initWithFunction(std::function<void(Node*, void*)> function, void* data, Ref* retainedTarget);

    void update(float t) override;
    CallFuncND* clone() const override;
    ActionInstant* reverse() const override;

    void* getData() const { return mData; }
    Ref* getRetainedTarget() const { return mRetainedTarget; }

private:
    static CallFuncND* createWithRetained(Ref* retainedTarget, std::function<void(Node*, void*)> function,
                                          void* data);

    std::function<void(Node*, void*)> mFunction;
    void* mData = nullptr;
    Ref* mRetainedTarget = nullptr;
};

} // namespace engine
