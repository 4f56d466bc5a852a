/*
 * Checks the reduced motion switch and what it does to particle bursts. The switch lives in the
 * activity's store as text, so the tests either plant a raw value there or go through setOn, then
 * look at the answer or at the particle system that was thinned.
 */
#include "Classes/progress/ReducedMotion.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/support/HeadlessDirector.h"

#include <gtest/gtest.h>

namespace {

class ReducedMotionTest : public engine::testing::HeadlessTest {
protected:
    RecordingActivity activity;
};

} // namespace

TEST_F(ReducedMotionTest, TheStoredSwitchIsReadOnEachUseAndWrittenAsTrueOrFalse)
{
    struct Case {
        const char* stored; // nullptr: never stored
        bool on;
    };
    // Nothing but the exact text "true" turns the switch on; a missing, empty or unknown value
    // counts as off.
    const Case cases[] = {{nullptr, false}, {"true", true}, {"false", false}, {"yes", false}, {"", false}};
    for (const Case& c : cases) {
        // Without this the nullptr case could find a value left by another case.
        activity.values.clear();
        if (c.stored) activity.values[ReducedMotion::kKey] = c.stored;
        EXPECT_EQ(ReducedMotion::isOn(), c.on) << (c.stored ? c.stored : "(none)");
    }
    ReducedMotion::setOn(true);
    EXPECT_EQ(activity.values["reducedMotion"], "true");
    EXPECT_TRUE(ReducedMotion::isOn());
    ReducedMotion::setOn(false);
    EXPECT_EQ(activity.values["reducedMotion"], "false");
    EXPECT_FALSE(ReducedMotion::isOn());
}

TEST_F(ReducedMotionTest, ABurstKeepsAboutAQuarterOfItsParticlesAndNeverNone)
{
    struct Case {
        unsigned int particles;
        unsigned int reduced;
    };
    // A quarter is rounded up: 50 / 4 = 12.5 gives 13, and 1 / 4 gives 1 where rounding to nearest
    // would give 0. Zero stays zero.
    const Case cases[] = {{300, 75}, {100, 25}, {50, 13}, {10, 3}, {3, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ReducedMotion::thinnedCount(c.particles, true), c.reduced) << c.particles;
        EXPECT_EQ(ReducedMotion::thinnedCount(c.particles, false), c.particles) << c.particles;
    }
}

// The rate falls with the count: a burst that emits for its whole duration still lasts as
// long, with fewer particles.
TEST_F(ReducedMotionTest, ThinningASystemLowersItsCountAndRateOnlyWhileTheSwitchIsOn)
{
    for (bool on : {false, true}) {
        ReducedMotion::setOn(on);
        engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::create(100);
        ASSERT_NE(system, nullptr);
        system->emissionRate = 200.f;
        ReducedMotion::thin(system);
        // Both figures fall to a quarter, 100 to 25 and 200 to 50, so the ratio of rate to count
        // stays at 2.
        EXPECT_EQ(system->getTotalParticles(), on ? 25u : 100u);
        EXPECT_FLOAT_EQ(system->emissionRate, on ? 50.f : 200.f);
    }
    ReducedMotion::thin(nullptr); // nothing to thin
}
