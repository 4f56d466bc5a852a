#pragma once

class RunCow;
class b2Body;

// One contact of the cow, queued during the world step and handed to both owners after it.
// Entries hold bodies, not objects: the owners are looked up when the queue is dispatched.
class CollidingBodies {
public:
    CollidingBodies(b2Body* bodyA, b2Body* bodyB, const RunCow* player);

    b2Body* getBodyA() const { return mBodyA; }
    b2Body* getBodyB() const { return mBodyB; }
    // Dispatch priority: the ranks of both bodies added, where the cow's head sensor ranks 3,
    // its torso 2, its feet 1 and any other body 0.
    int getOrder() const { return mOrder; }
    // Higher order first.
    bool operator<(const CollidingBodies& other) const { return mOrder > other.mOrder; }

    // A body that went away before the dispatch; the entry is skipped then.
    bool involves(const b2Body* body) const { return mBodyA == body || mBodyB == body; }
    void forget() { mBodyA = mBodyB = nullptr; }
    bool isForgotten() const { return !mBodyA || !mBodyB; }

private:
    static int rankOf(const b2Body* body, const RunCow* player);

    b2Body* mBodyA;
    b2Body* mBodyB;
    int mOrder;
};
