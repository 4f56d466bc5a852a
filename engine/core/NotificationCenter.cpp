/*
 * Keeps observers in order of registration and calls the matching ones directly inside
 * postNotification. Removing an observer both erases it from the list and sets its removed flag,
 * because a post in progress works on its own copy of the list and sees only the flag.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

const char* const kEventComeToBackground = "event_come_to_background";
const char* const kEventComeToForeground = "event_come_to_foreground";

void NotificationCenter::addObserver(const void* target, NotificationCallback callback,
                                     const std::string& name, Ref* object)
{
    // For a repeated target and name the first registration stays as it was, even if the new
    // callback or object differs.
    if (!callback || hasObserver(target, name)) return;
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->callback = std::move(callback);
    observer->name = name;
    observer->object = object;
    mObservers.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name)
{
    auto it = std::find_if(mObservers.begin(), mObservers.end(),
                           [&](const auto& o) { return o->target == target && o->name == name; });
    if (it == mObservers.end()) return;
    (*it)->removed = true;
    mObservers.erase(it);
}

std::size_t NotificationCenter::removeAllObservers(const void* target)
{
    std::size_t before = mObservers.size();
    mObservers.erase(std::remove_if(mObservers.begin(), mObservers.end(),
                                    [target](const auto& o) {
                                        if (o->target != target) return false;
                                        o->removed = true;
                                        return true;
                                    }),
                     mObservers.end());
    return before - mObservers.size();
}

void NotificationCenter::removeEveryObserver()
{
    for (auto& observer : mObservers)
        observer->removed = true;
    mObservers.clear();
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const
{
    return std::any_of(mObservers.begin(), mObservers.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    std::vector<std::shared_ptr<Observer>> listening;
    for (const auto& observer : mObservers) {
        if (observer->name != name) continue;
        // The object filters only when both sides name one: an observer of A hears posts of A and
        // posts with null, but not posts of B.
        if (observer->object && object && observer->object != object) continue;
        listening.push_back(observer);
    }
    for (const auto& observer : listening) {
        // The flag is read just before each call, since an earlier callback may have removed this
        // observer. The shared pointer keeps a callback alive while it removes itself.
        if (!observer->removed) observer->callback(object);
    }
}

} // namespace engine
