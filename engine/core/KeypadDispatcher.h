#pragma once

#include "engine/core/DelegateList.h"
#include "engine/core/KeypadDelegate.h"

namespace engine {

enum KeypadMessage { eKeypadBack, eKeypadMenu };

// Hands key events to every registered delegate in order of registration. Delegates may
// register and unregister (themselves or others) while being called; see DelegateList.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate) { mDelegates.remove(delegate); }
    void removeAllDelegates() { mDelegates.clear(); }
    bool containsDelegate(KeypadDelegate* delegate) const { return mDelegates.contains(delegate); }
    std::size_t getDelegateCount() const { return mDelegates.size(); }

    // While off, key events are dropped (transitions turn dispatch off).
    bool isDispatchEvents() const { return mDispatchEvents; }
    void setDispatchEvents(bool dispatch) { mDispatchEvents = dispatch; }

    // Each returns whether any delegate was called.
    bool dispatchKeypadMessage(KeypadMessage message);
    bool dispatchBackClicked() { return dispatchKeypadMessage(eKeypadBack); }
    bool dispatchMenuClicked() { return dispatchKeypadMessage(eKeypadMenu); }
    bool dispatchKeyPressed(int keyCode);
    bool dispatchKeyReleased(int keyCode);

private:
    DelegateList<KeypadDelegate> mDelegates;
    bool mDispatchEvents = true;
};

} // namespace engine
