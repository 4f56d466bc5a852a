/*
 * Draws a number from a fixed row of digit sprites and animates it towards a target value.
 * increaseBy moves the target and starts the per-frame update, which brings the displayed value
 * closer and has adjustScore redraw the sprites until the two values meet. The sprites are stored
 * units first, so index 0 is the rightmost digit shown. If the digit frames are missing the array
 * stays null, and drawing and measuring do nothing while the values still count.
 */
#include "Classes/kit/GameScore.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>
#include <cstdio>

namespace {

// Differences smaller than this are treated as this large, so the count does not slow to a crawl
// near its end. At twice the difference per second this gives 100 per second.
constexpr float kMinimumCountingDifference = 50.f;

float scaledWidth(const engine::Sprite* sprite) { return sprite->getContentSize().width * sprite->getScaleX(); }
float scaledHeight(const engine::Sprite* sprite) { return sprite->getContentSize().height * sprite->getScaleY(); }

} // namespace

GameScore* GameScore::create(float x, float y, bool showZero, float scale, float spacing)
{
    return engine::createAutoreleased<GameScore>(x, y, showZero, scale, spacing);
}

bool GameScore::init(float x, float y, bool showZero, float scale, float spacing)
{
    mShowZero = showZero;
    mScale = scale;
    mSpacing = spacing;
    mOrigin = engine::Vec2(x, y);
    setPosition(mOrigin);
    for (int digit = 0; digit < 10; ++digit) {
        char name[8];
        std::snprintf(name, sizeof name, "%d.png", digit);
        mDigitFrames[static_cast<std::size_t>(digit)] = name;
    }

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* zero = frames->hasSpriteFrame(mDigitFrames[0]) ? frames->spriteFrameByName(mDigitFrames[0])
                                                                         : nullptr;
    if (!zero) {
        // Without the digit frames the counter still counts; it just shows nothing.
        engine::logWarning("GameScore: no digit frames");
        return true;
    }
    mBatchNode = engine::SpriteBatchNode::createWithTexture(zero->getTexture());
    if (!mBatchNode) return true;
    addChild(mBatchNode);
    // These positions are provisional; adjustScore lays the row out again for the digits in use.
    for (int i = 0; i < kDigitCount; ++i) {
        engine::Sprite* digit = engine::Sprite::createWithSpriteFrame(zero);
        digit->setScale(mScale);
        const float w = scaledWidth(digit);
        digit->setPosition(w / 2.f + static_cast<float>(i) * w, -scaledHeight(digit) / 2.f);
        mBatchNode->addChild(digit);
        mDigits[static_cast<std::size_t>(i)] = digit;
    }
    adjustScore();
    return true;
}

void GameScore::showDigit(engine::Sprite* digit, int value)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const std::string& name = mDigitFrames[static_cast<std::size_t>(value)];
    if (frames->hasSpriteFrame(name)) digit->setDisplayFrame(frames->spriteFrameByName(name));
}

void GameScore::adjustScore()
{
    if (!mDigits[0]) return;
    // Rounded to a whole number; what cannot be shown (negative, beyond the digits) is clamped.
    double rounded = std::floor(static_cast<double>(mDisplayedValue) + 0.5);
    // The limits are applied before the conversion because casting a double outside the range of
    // long long is undefined.
    long long n = rounded < 0.0 ? 0 : rounded > 1e15 ? 1000000000000000LL : static_cast<long long>(rounded);
    int count = 0;
    // Digits are peeled off from the units up. For 305 the sprites get 5, 0 and 3, and the rest
    // are hidden. Visibility depends on what remains of the number, not on the digit itself, so
    // the inner 0 stays visible while 30 is left.
    for (engine::Sprite* digit : mDigits) {
        showDigit(digit, static_cast<int>(n % 10));
        digit->setVisible(true);
        if (n < 1)
            digit->setVisible(false);
        else
            ++count;
        n /= 10;
    }
    // The loop above hides every digit of a zero, so the units sprite is brought back when a zero
    // should show.
    if (mShowZero && mDisplayedValue == 0.f) {
        showDigit(mDigits[0], 0);
        mDigits[0]->setVisible(true);
        count = 1;
    }
    const float firstWidth = scaledWidth(mDigits[0]);
    for (int j = 0; j < count; ++j) {
        engine::Sprite* digit = mDigits[static_cast<std::size_t>(j)];
        // Higher indexes sit further left. With three digits 20 wide and a spacing of 2, the units
        // are centred at 10 + 2 * 22 = 54 and the hundreds at 10.
        digit->setPosition(scaledWidth(digit) / 2.f + static_cast<float>(count - 1 - j) * (firstWidth + mSpacing),
                           -scaledHeight(digit) / 2.f);
    }
}

void GameScore::increaseBy(int delta)
{
    mTargetValue = std::fmax(0.f, mTargetValue + static_cast<float>(delta));
    // A count already running picks up the new target on its next update, so it is not scheduled
    // twice.
    if (mTargetValue != mDisplayedValue && !mAnimating) {
        mAnimating = true;
        scheduleUpdate();
    }
}

void GameScore::update(float dt)
{
    float difference = mTargetValue - mDisplayedValue;
    if (std::fabs(difference) < kMinimumCountingDifference)
        difference = difference < 0.f ? -kMinimumCountingDifference : kMinimumCountingDifference;
    const float previous = mDisplayedValue;
    // With 1000 to go and a frame of 0.1 s the value moves by 200. With 10 to go the difference is
    // raised to 50, and the step of 10 lands on the target.
    float value = previous + 2.f * difference * dt;
    // Stopping an overshoot at the target makes the two values exactly equal, which the end test
    // below relies on.
    if ((difference > 0.f && value > mTargetValue) || (difference < 0.f && value < mTargetValue)) value = mTargetValue;
    mDisplayedValue = value;
    // Redrawing is skipped while the whole part stays the same, except on arrival.
    if (std::trunc(value) != std::trunc(previous) || value == mTargetValue) adjustScore();
    if (mDisplayedValue == mTargetValue) {
        mAnimating = false;
        unscheduleUpdate();
    }
}

// A count in progress is not unscheduled here; its next update finds the values equal and ends it.
void GameScore::reset()
{
    mTargetValue = 0.f;
    mDisplayedValue = 0.f;
    adjustScore();
}

float GameScore::getWidth() const
{
    float width = 0.f;
    for (std::size_t i = 0; i < mDigits.size(); ++i) {
        const engine::Sprite* digit = mDigits[i];
        // Visible digits are contiguous from index 0, so the first hidden or null one ends the
        // sum.
        if (!digit || !digit->isVisible()) break;
        if (i > 0) width += mSpacing;
        width += scaledWidth(digit);
    }
    return width;
}
