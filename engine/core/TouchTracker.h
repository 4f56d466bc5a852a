#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/TouchDelegate.h"

#include <cstddef>
#include <vector>

namespace engine {

class Touch;
class TouchDispatcher;

// Turns the host's raw touch reports (an id per finger and a location) into Touch objects
// that live from the finger's first contact to its lift, and feeds them to a dispatcher.
// Locations are in points, y up, origin at the bottom left (Director::convertToGL turns
// window coordinates into these). Reports for unknown ids, a second begin of an active id
// and fingers beyond kMaxTouches are ignored.
class TouchTracker {
public:
    static constexpr std::size_t kMaxTouches = 10;

    struct Point {
        int id;
        Vec2 location;
    };

    explicit TouchTracker(TouchDispatcher& dispatcher);
    ~TouchTracker();
    TouchTracker(const TouchTracker&) = delete;
    TouchTracker& operator=(const TouchTracker&) = delete;

    void touchesBegan(const std::vector<Point>& points);
    void touchesMoved(const std::vector<Point>& points);
    void touchesEnded(const std::vector<Point>& points);
    void touchesCancelled(const std::vector<Point>& points);

    void touchBegan(int id, float x, float y) { touchesBegan({{id, Vec2(x, y)}}); }
    void touchMoved(int id, float x, float y) { touchesMoved({{id, Vec2(x, y)}}); }
    void touchEnded(int id, float x, float y) { touchesEnded({{id, Vec2(x, y)}}); }
    void touchCancelled(int id, float x, float y) { touchesCancelled({{id, Vec2(x, y)}}); }

    // Cancels every active touch (the window lost focus, the app went to the background).
    void cancelAll();
    // Forgets every active touch without telling anyone (the dispatcher was reset).
    void clear();

    Touch* findTouch(int id) const;
    std::size_t getActiveTouchCount() const { return mActive.size(); }

private:
    enum class Lift { eEnded, eCancelled };
    void lift(const std::vector<Point>& points, Lift how);

    TouchDispatcher& mDispatcher;
    std::vector<Touch*> mActive; // retained
};

} // namespace engine
