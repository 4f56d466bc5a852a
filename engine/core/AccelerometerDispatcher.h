#pragma once

#include "engine/core/AccelerometerDelegate.h"
#include "engine/core/DelegateList.h"

namespace engine {

// Hands accelerometer readings to every registered delegate in order of registration.
// The host reads the sensor only while hasDelegates() is true, at getAccelerometerInterval().
class AccelerometerDispatcher {
public:
    void addDelegate(AccelerometerDelegate* delegate) { mDelegates.add(delegate); }
    void removeDelegate(AccelerometerDelegate* delegate) { mDelegates.remove(delegate); }
    void removeAllDelegates() { mDelegates.clear(); }
    bool containsDelegate(AccelerometerDelegate* delegate) const { return mDelegates.contains(delegate); }
    bool hasDelegates() const { return !mDelegates.empty(); }

    void setAccelerometerInterval(float seconds) { mInterval = seconds > 0.f ? seconds : mInterval; }
    float getAccelerometerInterval() const { return mInterval; }

    // Returns whether any delegate was called.
    bool dispatch(const Acceleration& acceleration)
    {
        return mDelegates.forEach(
                   [&acceleration](AccelerometerDelegate* d) { d->didAccelerate(acceleration); }) > 0;
    }

private:
    DelegateList<AccelerometerDelegate> mDelegates;
    float mInterval = 1.f / 30.f;
};

} // namespace engine
