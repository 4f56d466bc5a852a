#pragma once

#include "Classes/actors/RunCow.h"
#include "Classes/run/CollidingBodies.h"

#include <box2d/box2d.h>

#include <vector>

// Watches the run's world for bodies that go away. Entries of the contact queues that name
// such a body are forgotten, so a handler that destroys a body during the dispatch never hands
// a dead body to the next one; and the cow is told, so that it never goes on standing on a
// block whose body has gone (the world reports no end of contact for a body without owner).
class ContactQueueGuard : public b2DestructionListener {
public:
    ContactQueueGuard(std::vector<CollidingBodies>& beginContacts, std::vector<CollidingBodies>& endContacts)
        : mBeginContacts(beginContacts), mEndContacts(endContacts)
    {}

    void SayGoodbye(b2Joint*) override {}
    void SayGoodbye(b2Fixture* fixture) override
    {
        b2Body* body = fixture->GetBody();
        forget(body);
        if (mCow) mCow->bodyRemoved(body);
    }

    // The cow to tell; null once it has gone.
    void setCow(RunCow* cow) { mCow = cow; }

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
    RunCow* mCow = nullptr;
};
