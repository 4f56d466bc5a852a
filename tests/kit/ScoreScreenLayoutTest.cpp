// The score screen's new-high-score badge: on the title's corner where it is clear of the
// "more coins" button, otherwise under that button and right of the stripes, always on screen.
#include "Classes/kit/ScoreScreenLayout.h"

#include <gtest/gtest.h>

namespace {

const engine::Size kStripe(384.f, 42.f);
const engine::Size kMoreCoins(200.f, 72.f);
const engine::Size kBadge(196.f, 116.f);

engine::Rect stripesRect(float height, const engine::Size& title)
{
    const float titleBottom = height - ScoreScreenLayout::kTitleDrop - title.height / 2.f;
    const float stripesHeight = 4.f * (kStripe.height + 5.f);
    return engine::Rect(400.f - kStripe.width / 2.f, titleBottom - stripesHeight, kStripe.width,
                        stripesHeight);
}

TEST(ScoreScreenLayout, TheBadgeCoversNoButtonOrStripeAndStaysOnScreen)
{
    const struct {
        float height; // 450 is a 16:9 window, 600 a 4:3 one
        engine::Size title;
    } cases[] = {
        {450.f, {420.f, 128.f}}, {600.f, {420.f, 128.f}}, {450.f, {660.f, 128.f}}, {600.f, {300.f, 160.f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << ", title " << c.title.width);
        const ScoreScreenLayout layout(c.height, c.title, kStripe, kMoreCoins);
        const engine::Rect badge = rectAround(layout.badgeLanding(kBadge), kBadge);
        EXPECT_FALSE(badge.intersectsRect(layout.moreCoinsRect()));
        EXPECT_FALSE(badge.intersectsRect(stripesRect(c.height, c.title)));
        EXPECT_GE(badge.getMinX(), 0.f);
        EXPECT_LE(badge.getMaxX(), ScoreScreenLayout::kWidth);
        EXPECT_LE(badge.getMaxY(), c.height);
    }
}

// A title narrow enough leaves the badge where it belongs, on the title's top-right corner.
TEST(ScoreScreenLayout, ANarrowTitleKeepsTheBadgeOnItsCorner)
{
    const engine::Size title(160.f, 100.f);
    const engine::Size smallBadge(100.f, 60.f);
    const ScoreScreenLayout layout(600.f, title, kStripe, kMoreCoins);
    const engine::Vec2 landing = layout.badgeLanding(smallBadge);
    EXPECT_FLOAT_EQ(landing.x, 400.f + 80.f - 15.f);
    EXPECT_FLOAT_EQ(landing.y, 600.f - 85.f + 30.f - 30.f);
}

} // namespace
