#pragma once

#include "engine/actions/Action.h"

// The last step of a sequence that should get rid of its node: removes the target's children,
// then the target itself from its parent, both with the cleanup flag given (stopping their
// actions and timers when it is set).
class RemoveNode : public engine::ActionInstant {
public:
    static RemoveNode* create(bool cleanup = false);
    bool initWithCleanup(bool cleanup);

    void update(float t) override;
    RemoveNode* clone() const override;

    bool isCleanup() const { return mCleanup; }

private:
    bool mCleanup = false;
};
