#pragma once

#include "engine/base/Geometry.h"

// Where the pieces of a score screen stand, in its 800-wide space of a given height: the title
// near the top, the "more coins" button in the top-right corner, the stripes of figures under
// the title, and the new-high-score badge on the title's top-right corner. A wide title puts
// the badge over the "more coins" button; the badge then goes down, below the button and right
// of the stripes, so no button or figure is ever covered.
class ScoreScreenLayout {
public:
    static constexpr float kWidth = 800.f;
    static constexpr float kTitleDrop = 85.f;
    static constexpr float kCornerInset = 20.f;
    static constexpr float kClearance = 6.f;

    ScoreScreenLayout(float height, const engine::Size& title, const engine::Size& stripe,
                      const engine::Size& moreCoins);

    float getHeight() const { return mHeight; }
    engine::Vec2 titlePosition() const { return engine::Vec2(kWidth / 2.f, mHeight - kTitleDrop); }
    engine::Vec2 moreCoinsPosition() const;
    engine::Rect moreCoinsRect() const;
    // The badge's landing place for a badge of this size.
    engine::Vec2 badgeLanding(const engine::Size& badge) const;

private:
    float mHeight;
    engine::Size mTitle;
    engine::Size mStripe;
    engine::Size mMoreCoins;
};

// The rectangle of a picture of `size` centred at `centre`.
engine::Rect rectAround(const engine::Vec2& centre, const engine::Size& size);
