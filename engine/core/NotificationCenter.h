#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Posted when the application goes to the background, and when it comes back with its
// graphics context rebuilt (textures and programs reloaded).
extern const char* const kEventComeToBackground;
extern const char* const kEventComeToForeground;

using NotificationCallback = std::function<void(Ref* object)>;

// Named broadcasts. An observer is a (target, name) pair with a callback; a target is a key
// only (it is not retained) and removes itself before it dies. An observer registered with
// an object hears only posts of that object, or posts without one. Observers may be added
// and removed while a post runs: one removed is not called any more, one added hears the
// next post.
class NotificationCenter {
public:
    // A second observer for the same target and name is ignored.
    void addObserver(const void* target, NotificationCallback callback, const std::string& name,
                     Ref* object = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*method)(Ref*), const std::string& name, Ref* object = nullptr)
    {
        addObserver(
            static_cast<const void*>(target), [target, method](Ref* posted) { (target->*method)(posted); },
            name, object);
    }
    void removeObserver(const void* target, const std::string& name);
    // Returns how many observers were removed.
    std::size_t removeAllObservers(const void* target);
    void removeEveryObserver();

    bool hasObserver(const void* target, const std::string& name) const;
    std::size_t getObserverCount() const { return mObservers.size(); }

    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        const void* target;
        NotificationCallback callback;
        std::string name;
        Ref* object;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Observer>> mObservers;
};

} // namespace engine
