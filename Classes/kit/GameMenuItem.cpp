/*
 * Builds a menu button that scales up elastically on press and settles back on release, telling
 * its owner about both. The press and release handlers share zoomTo, which replaces any zoom still
 * running, so quick taps do not stack animations. The resting scale is captured on entering the
 * stage, so the owner should set the scale before then.
 */
#include "Classes/kit/GameMenuItem.h"

#include "engine/actions/EaseElastic.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"

GameMenuItem* GameMenuItem::create(engine::Node* node, const engine::MenuCallback& activated,
                                   const engine::MenuCallback& selected,
                                   const engine::MenuCallback& unselected)
{
    return engine::createAutoreleasedWith<GameMenuItem>(&GameMenuItem::initWithNode, node, activated,
                                                        selected, unselected);
}

bool GameMenuItem::initWithNode(engine::Node* node, const engine::MenuCallback& activated,
                                const engine::MenuCallback& selected, const engine::MenuCallback& unselected)
{
    if (!initWithLabel(node, activated)) return false;
    mSelectedSelector = selected;
    mUnselectedSelector = unselected;
    return true;
}

void GameMenuItem::setRestOpacity(std::uint8_t opacity)
{
    mRestOpacity = opacity;
    setOpacity(opacity);
}

void GameMenuItem::onEnter()
{
    // A press zoom in progress is not the button's resting scale.
    if (!getActionByTag(engine::kZoomActionTag)) mBaseScale = getScale();
    MenuItemLabel::onEnter();
}

void GameMenuItem::zoomTo(float scale, std::uint8_t opacity)
{
    // Two zooms running at once would both write the scale, so the earlier one is stopped first.
    stopActionByTag(engine::kZoomActionTag);
    engine::FiniteTimeAction* zoom =
        engine::EaseElasticOut::create(engine::ScaleTo::create(kZoomDuration, scale));
    engine::Action* action = zoom;
    // The fade is added only for a button that rests below full opacity; at 255 there is nothing
    // to brighten.
    if (mRestOpacity != 255)
        action = engine::Spawn::create(
            zoom, engine::EaseSineOut::create(engine::FadeTo::create(kZoomDuration, opacity)));
    // The tag goes on the action that is actually run, the spawn when there is one, so that
    // stopActionByTag and onEnter can find it.
    action->setTag(engine::kZoomActionTag);
    runAction(action);
}

void GameMenuItem::selected()
{
    if (!mEnabled) return;
    MenuItem::selected();
    // The factor applies to the resting scale, not the current one: a button resting at 0.5 with
    // factor 1.2 goes to 0.6, even if pressed again halfway through its zoom back.
    zoomTo(mBaseScale * mPressScale, 255);
    if (mSelectedSelector) mSelectedSelector(this);
}

void GameMenuItem::unselected()
{
    if (!mEnabled) return;
    MenuItem::unselected();
    zoomTo(mBaseScale, mRestOpacity);
    if (mUnselectedSelector) mUnselectedSelector(this);
}

// The release's zoom back keeps running: only the plain item's activation.
void GameMenuItem::activate()
{
    MenuItem::activate();
}
