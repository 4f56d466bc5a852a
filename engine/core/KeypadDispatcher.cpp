/*
 * Passes key events to the registered delegates unless dispatch is off, and tells the caller
 * whether the event reached anyone.
 */
#include "engine/core/KeypadDispatcher.h"

#include "engine/base/Log.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate)
{
    ENGINE_ASSERT(delegate, "KeypadDispatcher::addDelegate: delegate is null");
    mDelegates.add(delegate);
}

bool KeypadDispatcher::dispatchKeypadMessage(KeypadMessage message)
{
    if (!mDispatchEvents) return false;
    return mDelegates.forEach([message](KeypadDelegate* delegate) {
        if (message == eKeypadBack) {
            delegate->keyBackClicked();
        } else {
            delegate->keyMenuClicked();
        }
    }) > 0;
}

bool KeypadDispatcher::dispatchKeyPressed(int keyCode)
{
    if (!mDispatchEvents) return false;
    // A press the filter takes returns true although no delegate was called, so true here means
    // handled.
    if (mFilter && mFilter->filterKeyPressed(keyCode)) return true;
    return mDelegates.forEach([keyCode](KeypadDelegate* delegate) { delegate->keyPressed(keyCode); }) > 0;
}

bool KeypadDispatcher::dispatchKeyReleased(int keyCode)
{
    // Releases do not go through the filter, so delegates can get a release whose press the filter
    // took.
    if (!mDispatchEvents) return false;
    return mDelegates.forEach([keyCode](KeypadDelegate* delegate) { delegate->keyReleased(keyCode); }) > 0;
}

} // namespace engine
