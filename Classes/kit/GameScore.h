#pragma once

#include "engine/scene/Node.h"

#include <array>
#include <string>

namespace engine {
class Sprite;
class SpriteBatchNode;
} // namespace engine

// A number drawn with the digit frames "0.png" ... "9.png": up to seven digits, left-aligned
// from the node's x and hanging below its y, leading zeros hidden. increaseBy counts up (or
// down) to the new value at twice the remaining difference per second, at least 100 per second.
class GameScore : public engine::Node {
public:
    static constexpr int kDigitCount = 7;

    static GameScore* create(float x, float y, bool showZero, float scale, float spacing);
    bool init(float x, float y, bool showZero, float scale, float spacing);

    void increaseBy(int delta);
    void reset();
    // Redraws the digits from the displayed value.
    void adjustScore();
    // Width of the visible digits with the spacing between them.
    float getWidth() const;
    void update(float dt) override;

    float getTargetValue() const { return mTargetValue; }
    float getDisplayedValue() const { return mDisplayedValue; }
    // Set without counting; adjustScore() shows a new displayed value.
    void setTargetValue(float value) { mTargetValue = value; }
    void setDisplayedValue(float value) { mDisplayedValue = value; }
    bool isAnimating() const { return mAnimating; }
    engine::Sprite* getDigit(int index) const { return mDigits[static_cast<std::size_t>(index)]; }

private:
    void showDigit(engine::Sprite* digit, int value);

    std::array<engine::Sprite*, kDigitCount> mDigits{}; // children of mBatchNode
    std::array<std::string, 10> mDigitFrames;
    float mScale = 1.f;
    float mTargetValue = 0.f;
    float mDisplayedValue = 0.f;
    bool mShowZero = false;
    engine::Vec2 mOrigin;
    float mSpacing = 0.f;
    bool mAnimating = false;
    engine::SpriteBatchNode* mBatchNode = nullptr;
};
