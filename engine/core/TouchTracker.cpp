/*
 * Maps finger ids to Touch objects and passes each batch of reports to the dispatcher as one set.
 * A touch enters mActive on its first contact, is updated in place by moves, and leaves through
 * lift(), which serves both ends and cancels. mActive owns one reference per touch; the sets given
 * to the dispatcher only borrow.
 */
#include "engine/core/TouchTracker.h"

#include "engine/base/Log.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"

#include <algorithm>

namespace engine {

TouchTracker::TouchTracker(TouchDispatcher& dispatcher) : mDispatcher(dispatcher) {}

TouchTracker::~TouchTracker()
{
    clear();
}

Touch* TouchTracker::findTouch(int id) const
{
    for (Touch* touch : mActive) {
        if (touch->getId() == id) return touch;
    }
    return nullptr;
}

void TouchTracker::touchesBegan(const std::vector<Point>& points)
{
    TouchSet began;
    for (const Point& point : points) {
        // Touches are made active inside the loop, so an id repeated within one batch is caught
        // too.
        if (findTouch(point.id)) continue;
        if (mActive.size() >= kMaxTouches) {
            logWarning("TouchTracker: more than %zu touches, touch %d ignored", kMaxTouches, point.id);
            continue;
        }
        auto* touch = new Touch();
        touch->init(point.id, point.location);
        // Takes over the reference from new.
        mActive.push_back(touch);
        began.push_back(touch);
    }
    mDispatcher.touchesBegan(began);
}

void TouchTracker::touchesMoved(const std::vector<Point>& points)
{
    TouchSet moved;
    for (const Point& point : points) {
        Touch* touch = findTouch(point.id);
        // When a batch reports an id twice the first location counts; a second moveTo() would cut
        // the first step out of getDelta().
        if (!touch || std::find(moved.begin(), moved.end(), touch) != moved.end()) continue;
        touch->moveTo(point.location);
        moved.push_back(touch);
    }
    mDispatcher.touchesMoved(moved);
}

void TouchTracker::touchesEnded(const std::vector<Point>& points)
{
    lift(points, Lift::eEnded);
}

void TouchTracker::touchesCancelled(const std::vector<Point>& points)
{
    lift(points, Lift::eCancelled);
}

void TouchTracker::lift(const std::vector<Point>& points, Lift how)
{
    TouchSet lifted;
    for (const Point& point : points) {
        Touch* touch = findTouch(point.id);
        if (!touch || std::find(lifted.begin(), lifted.end(), touch) != lifted.end()) continue;
        // A lift where the finger already is keeps the previous location, so getDelta() still
        // gives the last step.
        if (touch->getLocation() != point.location) touch->moveTo(point.location);
        lifted.push_back(touch);
    }
    if (lifted.empty()) return;
    // The touches leave the active list before the dispatch, so a handler that starts a new
    // touch with the same id gets a fresh one; the set keeps them alive until it is done.
    for (Touch* touch : lifted)
        mActive.erase(std::find(mActive.begin(), mActive.end(), touch));
    if (how == Lift::eEnded) {
        mDispatcher.touchesEnded(lifted);
    } else {
        mDispatcher.touchesCancelled(lifted);
    }
    // This is the reference mActive held; it outlived the erase above to cover the dispatch.
    for (Touch* touch : lifted)
        touch->release();
}

void TouchTracker::cancelAll()
{
    // Copied out first, because lift() erases from mActive.
    std::vector<Point> points;
    for (Touch* touch : mActive)
        points.push_back({touch->getId(), touch->getLocation()});
    lift(points, Lift::eCancelled);
}

void TouchTracker::clear()
{
    // Handlers that claimed a touch hold their own reference, so those touches survive this.
    for (Touch* touch : mActive)
        touch->release();
    mActive.clear();
}

} // namespace engine
