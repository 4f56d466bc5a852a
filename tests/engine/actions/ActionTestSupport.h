/*
 * Provides the shared tools for testing actions: two probe actions that log what is done to them,
 * and a fixture with a node in a running scene. A test hands probes to a container, drives it, and
 * compares the shared log with the expected text. All probes of one test can write to the same
 * log, so the order between them is recorded too. The log belongs to the test and must outlive the
 * probes and their copies.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessDirector.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace engine::testing {

// Records what an action container does to its parts, as text:
// "a:start", "a:0.25" (update with that fraction, 4 decimals), "a:stop".
using EventLog = std::vector<std::string>;

inline std::string fractionText(float t)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4g", std::round(static_cast<double>(t) * 1e4) / 1e4);
    return buffer;
}

// A probe with a duration. It changes nothing on its target, and its calls appear in the log under
// its name.
class ProbeInterval : public ActionInterval {
public:
    static ProbeInterval* create(float duration, std::string name, EventLog* log)
    {
        auto* probe = createAutoreleasedWith<ProbeInterval>(&ProbeInterval::initWithDuration, duration);
        probe->mName = std::move(name);
        probe->mLog = log;
        return probe;
    }
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        mLog->push_back(mName + ":start");
    }
    void update(float t) override { mLog->push_back(mName + ":" + fractionText(t)); }
    void stop() override
    {
        mLog->push_back(mName + ":stop");
        ActionInterval::stop();
    }
    ProbeInterval* clone() const override { return create(mDuration, mName, mLog); }
    // The added mark tells a reversed probe from its original in the log: "a" becomes "a'", and
    // reversing again gives "a''".
    ProbeInterval* reverse() const override { return create(mDuration, mName + "'", mLog); }

private:
    std::string mName;
    EventLog* mLog = nullptr;
};

// The counterpart without a duration. Its reverse keeps the plain name, so the log does not tell
// it from the original.
class ProbeInstant : public ActionInstant {
public:
    static ProbeInstant* create(std::string name, EventLog* log)
    {
        auto* probe = new ProbeInstant();
        probe->autorelease();
        probe->mName = std::move(name);
        probe->mLog = log;
        return probe;
    }
    void startWithTarget(Node* target) override
    {
        ActionInstant::startWithTarget(target);
        mLog->push_back(mName + ":start");
    }
    void update(float t) override { mLog->push_back(mName + ":" + fractionText(t)); }
    void stop() override
    {
        // The stop is logged before the base class handles it, whereas a start is logged after.
        mLog->push_back(mName + ":stop");
        ActionInstant::stop();
    }
    ProbeInstant* clone() const override { return create(mName, mLog); }
    ProbeInstant* reverse() const override { return create(mName, mLog); }

private:
    std::string mName;
    EventLog* mLog = nullptr;
};

// A running scene with one node at the origin to run actions on.
class ActionTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        mNode = Node::create();
        // The scene keeps the node alive; the fixture holds only a plain pointer, so removing the
        // node in a test can leave node() dangling.
        scene()->addChild(mNode);
    }
    Node* node() { return mNode; }

    // Frames of uneven length, repeating the pattern until `seconds` have been stepped;
    // returns the frame times used.
    std::vector<float> unevenFrames(float seconds) const
    {
        static const float pattern[] = {0.016f, 0.05f, 0.3f, 0.001f};
        std::vector<float> frames;
        double total = 0.0;
        // The sum may pass the time asked for, by less than the last frame. For 1 second the
        // pattern gives 11 frames totalling 1.1 s, and for 0 it gives none.
        for (std::size_t i = 0; total < seconds; ++i) {
            frames.push_back(pattern[i % 4]);
            total += pattern[i % 4];
        }
        return frames;
    }

private:
    Node* mNode = nullptr;
};

} // namespace engine::testing
