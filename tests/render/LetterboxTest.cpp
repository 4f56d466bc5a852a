/*
 * Checks how a view is fitted into a drawing surface and how a window pixel maps back into that
 * view. Letterbox::fit yields the rectangle and the scale. viewPointFromTopLeftPixel then takes
 * off the bars, undoes the scale, flips y and clamps to the view.
 */
#include "engine/render/gles/Letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LetterboxTest, FitsTheViewEvenlyAndCentresIt)
{
    struct Case {
        Size view;
        int surfaceWidth, surfaceHeight;
        int x, y, width, height;
        float scale;
    };
    // The smaller ratio sets the scale. In the last row 640 / 1280 = 0.5 is below 480 / 720, so
    // the height is 720 * 0.5 = 360 and y is (480 - 360) / 2 = 60.
    const Case cases[] = {
        {{800, 480}, 800, 480, 0, 0, 800, 480, 1.f},    // exact
        {{800, 480}, 1600, 960, 0, 0, 1600, 960, 2.f},  // high-DPI drawable
        {{800, 480}, 1000, 480, 100, 0, 800, 480, 1.f}, // wider: bars left and right
        {{800, 480}, 800, 800, 0, 160, 800, 480, 1.f},  // taller: bars above and below
        {{1280, 720}, 640, 480, 0, 60, 640, 360, 0.5f}, // smaller window
    };
    for (const Case& c : cases) {
        Letterbox fit = Letterbox::fit(c.view, c.surfaceWidth, c.surfaceHeight);
        EXPECT_EQ(fit.x, c.x);
        EXPECT_EQ(fit.y, c.y);
        EXPECT_EQ(fit.width, c.width);
        EXPECT_EQ(fit.height, c.height);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
    }
}

TEST(LetterboxTest, MapsWindowPixelsToViewPointsAndClampsTheBars)
{
    Size view(800, 480);
    Letterbox fit = Letterbox::fit(view, 1000, 480); // bars of 100 left and right
    Vec2 centre = fit.viewPointFromTopLeftPixel(500, 240, view);
    EXPECT_FLOAT_EQ(centre.x, 400);
    EXPECT_FLOAT_EQ(centre.y, 240);
    Vec2 topLeft = fit.viewPointFromTopLeftPixel(100, 0, view);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 480); // y up
    Vec2 inBar = fit.viewPointFromTopLeftPixel(20, 480, view);
    EXPECT_FLOAT_EQ(inBar.x, 0);
    EXPECT_FLOAT_EQ(inBar.y, 0);

    Letterbox tall = Letterbox::fit(view, 1600, 1161); // uneven bars above and below
    // At scale 2 the height is 960, which leaves 201 rows for two bars. y counts from the bottom,
    // so the view's lower edge is surfaceHeight - y from the top.
    Vec2 bottom = tall.viewPointFromTopLeftPixel(800, static_cast<float>(tall.surfaceHeight - tall.y), view);
    EXPECT_NEAR(bottom.y, 0.f, 1e-3f);
}

TEST(LetterboxTest, DegenerateSizesGiveAnEmptyOrWholeSurface)
{
    Letterbox none = Letterbox::fit(Size(0, 0), 640, 480);
    EXPECT_EQ(none.width, 640);
    EXPECT_EQ(none.height, 480);
    Letterbox empty = Letterbox::fit(Size(800, 480), 0, 0);
    EXPECT_EQ(empty.width, 0);
    // An empty surface must still map to a plain 0; a NaN would fail this comparison.
    EXPECT_EQ(empty.viewPointFromTopLeftPixel(1, 1, Size(800, 480)).x, 0.f);
}

} // namespace
} // namespace engine
