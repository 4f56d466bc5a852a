#pragma once

#include "engine/core/DelegateList.h"
#include "engine/core/KeypadDelegate.h"

namespace engine {

enum KeypadMessage { eKeypadBack, eKeypadMenu };

// Sees every key press before the delegates; a press it takes goes to none of them (the menu
// navigator takes the keys it acts on while buttons are on screen).
class KeypadFilter {
public:
    virtual ~KeypadFilter() = default;
    // True when the press was taken.
    virtual bool filterKeyPressed(int keyCode) = 0;
};

// Hands key events to every registered delegate in order of registration. Delegates may
// register and unregister (themselves or others) while being called; see DelegateList.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate) { mDelegates.remove(delegate); }
    // Also drops the filter.
    void removeAllDelegates()
    {
        mDelegates.clear();
        mFilter = nullptr;
    }
    bool containsDelegate(KeypadDelegate* delegate) const { return mDelegates.contains(delegate); }
    std::size_t getDelegateCount() const { return mDelegates.size(); }

    // One filter at a time (not owned); null for none.
    void setFilter(KeypadFilter* filter) { mFilter = filter; }
    KeypadFilter* getFilter() const { return mFilter; }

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
    KeypadFilter* mFilter = nullptr;
    bool mDispatchEvents = true;
};

} // namespace engine
