#pragma once

#include <vector>

namespace engine {

class Touch;

using TouchSet = std::vector<Touch*>;

// Receives touches from the TouchDispatcher. A standard delegate gets every touch of a phase
// at once; a targeted delegate gets touches one by one, keeps those it accepts in
// onTouchBegan, and may swallow them so delegates after it never see them.
// Implementations are engine objects (Ref): the dispatcher retains them while registered.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    // ---- targeted
    virtual bool onTouchBegan(Touch*) { return false; }
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}

    // ---- standard
    virtual void onTouchesBegan(const TouchSet&) {}
    virtual void onTouchesMoved(const TouchSet&) {}
    virtual void onTouchesEnded(const TouchSet&) {}
    virtual void onTouchesCancelled(const TouchSet&) {}
};

} // namespace engine
