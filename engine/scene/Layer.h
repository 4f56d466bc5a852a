#pragma once

#include "engine/core/AccelerometerDelegate.h"
#include "engine/core/KeypadDelegate.h"
#include "engine/core/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

enum TouchMode {
    // Every touch of a phase at once (standard delegate).
    eTouchesAllAtOnce,
    // One touch at a time, kept when accepted in onTouchBegan (targeted delegate).
    eTouchesOneByOne,
};

// A window-sized node that takes input: touches, the back and menu keys (and desktop keys),
// the accelerometer. Each kind is switched on with its set...Enabled call; the layer is
// registered with the director's dispatchers while it is on the stage and the kind is
// enabled, and unregistered when it leaves.
class Layer : public Node, public TouchDelegate, public KeypadDelegate, public AccelerometerDelegate {
public:
    static Layer* create();
    bool init();

    // ---- touches
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return mTouchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return mTouchPriority; }
    // One-by-one mode only: whether accepted touches are hidden from handlers after this one.
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return mSwallowsTouches; }
    // Registers with the touch dispatcher: a standard delegate in all-at-once mode, a targeted
    // one in one-by-one mode. Subclasses override it to register differently.
    virtual void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();

    // ---- keys
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return mKeypadEnabled; }

    // ---- accelerometer
    void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return mAccelerometerEnabled; }

    // ---- life cycle
    void onEnter() override;
    void onExit() override;

private:
    void reregisterTouches();

    bool mTouchEnabled = false;
    TouchMode mTouchMode = eTouchesAllAtOnce;
    int mTouchPriority = 0;
    bool mSwallowsTouches = true;
    bool mKeypadEnabled = false;
    bool mAccelerometerEnabled = false;
};

} // namespace engine
