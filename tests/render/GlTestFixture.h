#pragma once

#include "desktop/GlWindow.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/gles/GlesRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine::testing {

// A hidden window with a GL context on the offscreen driver and a GlesRenderer set as the
// director's renderer. Skips the test when no context can be made (no GL on this machine).
class GlTestFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window (and drawable) of this size; called by SetUp, tests may open another.
    bool openWindow(int width, int height);

    desktop::GlWindow& window() { return mWindow; }
    GlesRenderer& renderer() { return *mRenderer; }

    // The whole screen, rows top first.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
        Color4B at(int x, int yFromTop) const;
    };
    Pixels readScreen();

    static Quad quad(const Rect& points, const Color4B& color);
    // The test provokes this many GL errors on purpose (the tear-down checks for none else).
    void expectGlErrors(unsigned long count) { mGlErrorsAtStart += count; }

private:
    desktop::GlWindow mWindow;
    GlesRenderer* mRenderer = nullptr;
    bool mVideoStarted = false;
    unsigned long mGlErrorsAtStart = 0;
};

// Colours equal within a tolerance per channel.
::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected, int tolerance = 2);

} // namespace engine::testing
