/*
 * Keeps a touch's start, previous and current location, so its movement can be read at any time;
 * init() must run first, and each moveTo() shifts the current location into the previous one.
 */
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (or the mouse) on the screen. Locations are in points, y up, origin bottom left.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    // All three locations start equal, so getDelta() is zero until the first move.
    bool init(int id, const Vec2& location)
    {
        mId = id;
        mLocation = mPreviousLocation = mStartLocation = location;
        return true;
    }

    int getId() const { return mId; }
    const Vec2& getLocation() const { return mLocation; }
    const Vec2& getPreviousLocation() const { return mPreviousLocation; }
    const Vec2& getStartLocation() const { return mStartLocation; }
    Vec2 getDelta() const { return mLocation - mPreviousLocation; }
    void moveTo(const Vec2& location)
    {
        // Must come before the next assignment: from (2, 3) to (5, 3) the delta is (3, 0), in the
        // other order it would be zero.
        mPreviousLocation = mLocation;
        mLocation = location;
    }

private:
    int mId = 0;
    Vec2 mLocation;
    Vec2 mPreviousLocation;
    Vec2 mStartLocation;
};

inline Touch* Touch::create(int id, const Vec2& location) { return createAutoreleased<Touch>(id, location); }

} // namespace engine
