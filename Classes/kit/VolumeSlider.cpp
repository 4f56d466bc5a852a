/*
 * Turns a finger's position into a level from 0 to 100 and draws that level with three scaled
 * boxes. Touches pass through follow, which converts the point with percentAt, stores and shows a
 * changed level through setPercent, and then tells the change handler. mDragging marks the one
 * touch being followed; letGo clears it and reports the final level, whichever way the drag ends.
 * showPercent needs the parts and the content size, so init must succeed before a level is set.
 */
#include "Classes/kit/VolumeSlider.h"

#include "Classes/kit/PopUpLayer.h"
#include "engine/core/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// The parts are the dialogs' rounded box, built large (its border needs room) and scaled down.
constexpr float kBoxHeight = 52.f;
constexpr float kTrackHeight = 17.f;
// 17 / 52 is about 0.327. Sizes given to a bar are divided by it, so that the scaled result has
// the wanted size on screen.
constexpr float kTrackScale = kTrackHeight / kBoxHeight;
constexpr float kKnobBox = 64.f;
constexpr float kKnobSize = 30.f;
const engine::Color3B kTrackColor(205, 195, 175);
const engine::Color3B kFillColor(120, 205, 70);

engine::Scale9Sprite* part(float width, float height, float scale, const engine::Color3B& color)
{
    engine::Scale9Sprite* made = PopUpLayer::createBox(engine::Size(width, height));
    if (!made) return nullptr;
    made->setScale(scale);
    made->setColor(color);
    return made;
}

} // namespace

VolumeSlider* VolumeSlider::create(float width)
{
    return engine::createAutoreleased<VolumeSlider>(width);
}

bool VolumeSlider::init(float width)
{
    if (!Layer::init()) return false;
    // A control narrower than its knob would give the knob a negative travel.
    width = std::max(width, kKnobSize);
    mTrack = part(width / kTrackScale, kBoxHeight, kTrackScale, kTrackColor);
    mFill = part(kBoxHeight, kBoxHeight, kTrackScale, kFillColor);
    mKnob = part(kKnobBox, kKnobBox, kKnobSize / kKnobBox, engine::Color3B(255, 255, 255));
    if (!mTrack || !mFill || !mKnob) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(engine::Size(width, kKnobSize));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (engine::Scale9Sprite* bar : {mTrack, mFill}) {
        // Anchored at the left end, the fill grows only to the right when showPercent widens it.
        bar->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        bar->setPosition(engine::Vec2(0.f, kKnobSize / 2.f));
    }
    mKnob->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(mTrack, 0);
    addChild(mFill, 1);
    addChild(mKnob, 2);

    setTouchMode(engine::eTouchesOneByOne);
    setTouchPriority(engine::kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Comes last because it places the knob and sizes the fill from the content size set above.
    showPercent();
    return true;
}

void VolumeSlider::setPercent(int percent)
{
    mPercent = std::clamp(percent, 0, kMaxPercent);
    showPercent();
}

int VolumeSlider::percentAt(float x) const
{
    const float travel = getContentSize().width - kKnobSize;
    // A slider exactly as wide as its knob has no travel to divide by.
    if (travel <= 0.f) return 0;
    // For a width of 230 the travel is 200, so x = 65 gives (65 - 15) / 200 = 0.25, level 25.
    // Points in the outer 15 at either end fall outside 0 to 1 and are clamped.
    const float along = (x - kKnobSize / 2.f) / travel;
    return std::clamp(static_cast<int>(std::lround(along * kMaxPercent)), 0, kMaxPercent);
}

// The knob's centre travels between half a knob from each end, so it never leaves the track.
void VolumeSlider::showPercent()
{
    const float travel = getContentSize().width - kKnobSize;
    // The inverse of percentAt: level 25 at width 230 puts the knob at 15 + 50 = 65.
    const float knobX = kKnobSize / 2.f + travel * static_cast<float>(mPercent) / kMaxPercent;
    mKnob->setPosition(engine::Vec2(knobX, kKnobSize / 2.f));
    // The fill reaches under the knob; below its rounded ends' width the knob hides the rest.
    mFill->setContentSize(engine::Size(std::max(kBoxHeight, knobX / kTrackScale), kBoxHeight));
}

bool VolumeSlider::isShownOnScreen() const
{
    // A node keeps its own visible flag when an ancestor is hidden, so the whole parent chain is
    // checked.
    for (const engine::Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool VolumeSlider::onTouchBegan(engine::Touch* touch)
{
    // While one finger drags, a second one is refused.
    if (mDragging || !isShownOnScreen()) return false;
    const engine::Vec2 local = convertTouchToNodeSpace(touch);
    const engine::Size& size = getContentSize();
    if (local.x < 0.f || local.y < 0.f || local.x > size.width || local.y > size.height) return false;
    mDragging = true;
    follow(touch);
    return true;
}

void VolumeSlider::onTouchMoved(engine::Touch* touch)
{
    if (mDragging) follow(touch);
}

void VolumeSlider::onTouchEnded(engine::Touch* touch)
{
    if (!mDragging) return;
    // Applies the last position first, so the change handler hears a new level before the release
    // handler does.
    follow(touch);
    letGo();
}

void VolumeSlider::onTouchCancelled(engine::Touch*)
{
    // The cancelled touch's position is ignored; the level stays where the last move left it.
    if (mDragging) letGo();
}

void VolumeSlider::onExit()
{
    // Ends the drag here so the release handler still hears the level and mDragging does not stay
    // set, which would refuse later touches.
    if (mDragging) letGo();
    LayerRGBA::onExit();
}

void VolumeSlider::follow(engine::Touch* touch)
{
    const int percent = percentAt(convertTouchToNodeSpace(touch).x);
    // Moves within the same whole step do not reach the change handler.
    if (percent == mPercent) return;
    setPercent(percent);
    if (mOnChange) mOnChange(mPercent);
}

void VolumeSlider::letGo()
{
    // Cleared before the handler runs, so isDragging is already false there and an exit caused by
    // the handler cannot report the release twice.
    mDragging = false;
    if (mOnRelease) mOnRelease(mPercent);
}
