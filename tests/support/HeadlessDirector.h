#pragma once

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace engine::testing {

// A test fixture with a clean director on the null renderer and a fresh silent audio back end:
// every test starts with no scene, no timers, no actions, no input delegates or observers,
// an 800x480 view, full volumes, and the random generator seeded. Input goes in through the
// same paths a host uses.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Director& director() { return *Director::getInstance(); }
    NullRenderer& renderer() { return mRenderer; }
    // The audio back end in use: every sound command the test caused.
    SilentAudioBackend& audio() { return *mAudio; }

    // Steps frames of a fixed length.
    void step(float dt, int frames = 1);
    // Steps frames of the given lengths in order (uneven frame times).
    void stepFrames(std::initializer_list<float> frameTimes);
    // Steps until `seconds` of frame time have passed.
    void advance(float seconds, float dt = 1.f / 60.f);

    // A running scene to add nodes to (entered, so timers and actions run).
    Scene* scene();

    // ---- touches, in points (y up), through the director's touch tracker
    void touchBegin(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchEnd(int id, float x, float y);
    void touchCancel(int id, float x, float y);
    // Begin and end at one place with id 0.
    void tap(float x, float y);

    // ---- keys and accelerometer
    void pressBack();
    void pressMenu();
    void keyPress(int keyCode);
    void keyRelease(int keyCode);
    void accelerate(double x, double y, double z, double timestamp = 0.0);

private:
    NullRenderer mRenderer;
    SilentAudioBackend* mAudio = nullptr;
    Scene* mScene = nullptr;
};

} // namespace engine::testing
