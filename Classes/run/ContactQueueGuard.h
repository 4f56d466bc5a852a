#pragma once

#include "Classes/run/CollidingBodies.h"

#include <box2d/box2d.h>

#include <vector>

// Watches the run's world for bodies that go away while contacts naming them wait in the
// queues, and forgets those entries, so a handler that destroys a body during the dispatch
// never hands a dead body to the next one.
class ContactQueueGuard : public b2DestructionListener {
public:
    ContactQueueGuard(std::vector<CollidingBodies>& beginContacts, std::vector<CollidingBodies>& endContacts)
        : mBeginContacts(beginContacts), mEndContacts(endContacts)
    {
    }

    void SayGoodbye(b2Joint*) override {}
    void SayGoodbye(b2Fixture* fixture) override { forget(fixture->GetBody()); }

    void forget(const b2Body* body)
    {
        for (CollidingBodies& entry : mBeginContacts)
            if (entry.involves(body)) entry.forget();
        for (CollidingBodies& entry : mEndContacts)
            if (entry.involves(body)) entry.forget();
    }

private:
    std::vector<CollidingBodies>& mBeginContacts;
    std::vector<CollidingBodies>& mEndContacts;
};
