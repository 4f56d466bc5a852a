/*
 * Works out positions from the screen height and the picture sizes alone, with y growing upwards
 * and each position the centre of its picture. The badge is first tried on the title's corner,
 * then tested against the button's rectangle and the top edge, and moved when either test fails.
 */
#include "Classes/kit/ScoreScreenLayout.h"

#include <algorithm>

engine::Rect rectAround(const engine::Vec2& centre, const engine::Size& size)
{
    return engine::Rect(centre.x - size.width / 2.f, centre.y - size.height / 2.f, size.width, size.height);
}

ScoreScreenLayout::ScoreScreenLayout(float height, const engine::Size& title, const engine::Size& stripe,
                                     const engine::Size& moreCoins)
    : mHeight(height), mTitle(title), mStripe(stripe), mMoreCoins(moreCoins)
{}

engine::Vec2 ScoreScreenLayout::moreCoinsPosition() const
{
    return engine::Vec2(kWidth - mMoreCoins.width / 2.f - kCornerInset,
                        mHeight - mMoreCoins.height / 2.f - kCornerInset);
}

engine::Rect ScoreScreenLayout::moreCoinsRect() const
{
    return rectAround(moreCoinsPosition(), mMoreCoins);
}

engine::Vec2 ScoreScreenLayout::badgeLanding(const engine::Size& badge) const
{
    // On the title's top-right corner, a little inside it.
    engine::Vec2 landing(kWidth / 2.f + mTitle.width / 2.f - 15.f,
                         mHeight - kTitleDrop + badge.height / 2.f - 30.f);
    const engine::Rect coins = moreCoinsRect();
    // With height 1000, a 600-wide title and a 100 x 100 badge and button, the landing (685, 935)
    // overlaps the button, which spans 680 to 780 across and 880 to 980 up. The badge drops to y
    // 824, and stripes 500 wide push it right to x 706.
    if (!rectAround(landing, badge).intersectsRect(coins) && landing.y + badge.height / 2.f <= mHeight)
        return landing;
    // Under the button, as far right as the stripes allow and never past the screen's edge.
    landing.y = std::min(landing.y, coins.getMinY() - kClearance - badge.height / 2.f);
    landing.y = std::min(landing.y, mHeight - kClearance - badge.height / 2.f);
    const float rightOfStripes = kWidth / 2.f + mStripe.width / 2.f + kClearance + badge.width / 2.f;
    landing.x = std::max(landing.x, rightOfStripes);
    // Applied last, so the screen's edge wins over the stripes when both limits cannot be met.
    landing.x = std::min(landing.x, kWidth - kClearance - badge.width / 2.f);
    return landing;
}
