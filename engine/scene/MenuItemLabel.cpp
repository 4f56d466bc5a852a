/*
 * Wraps a node as the item's face and shows presses by scaling the whole item and disabling by
 * recolouring the face. The zoom runs as a tagged action, so each change of state can find and
 * stop the one before it. mOriginalScale and mColorBackup hold the look to return to, and must not
 * be overwritten while a zoom is running or the face is disabled.
 */
#include "engine/scene/MenuItemLabel.h"

#include "engine/actions/ScaleTo.h"
#include "engine/scene/LabelBMFont.h"
#include "engine/scene/LabelTTF.h"

namespace engine {

namespace {
RGBAProtocol* colourOf(Node* node)
{
    // Null for a null node as well as for a face without colour, so callers need one test only.
    return dynamic_cast<RGBAProtocol*>(node);
}
} // namespace

MenuItemLabel* MenuItemLabel::create(Node* label)
{
    return create(label, MenuCallback());
}

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback)
{
    return createAutoreleasedWith<MenuItemLabel>(&MenuItemLabel::initWithLabel, label, callback);
}

bool MenuItemLabel::initWithLabel(Node* label, const MenuCallback& callback)
{
    if (!label || !initWithCallback(callback)) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label)
{
    if (label == mLabel) return;
    if (mLabel) removeChild(mLabel, true);
    mLabel = label;
    if (!label) {
        setContentSize(Size());
        return;
    }
    label->setAnchorPoint(Vec2(0.f, 0.f));
    label->setPosition(Vec2(0.f, 0.f));
    addChild(label);
    setContentSize(label->getContentSize());
    if (RGBAProtocol* colour = colourOf(label)) {
        // The new face's own colour is saved before it may be dimmed, so enabling the item later
        // restores it.
        mColorBackup = colour->getColor();
        if (!mEnabled) colour->setColor(mDisabledColor);
    }
}

void MenuItemLabel::setString(const std::string& text)
{
    if (auto* bitmapLabel = dynamic_cast<LabelBMFont*>(mLabel)) {
        bitmapLabel->setString(text);
    } else if (auto* systemLabel = dynamic_cast<LabelTTF*>(mLabel)) {
        systemLabel->setString(text);
    } else {
        return;
    }
    setContentSize(mLabel->getContentSize());
}

void MenuItemLabel::setDisabledColor(const Color3B& color)
{
    mDisabledColor = color;
    if (RGBAProtocol* colour = colourOf(mLabel); colour && !mEnabled) colour->setColor(color);
}

void MenuItemLabel::activate()
{
    if (!mEnabled) return;
    stopActionByTag(kZoomActionTag);
    // Ends the zoom at once, so the callback sees the item at its normal scale.
    setScale(mOriginalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected()
{
    if (!mEnabled) return;
    MenuItem::selected();
    // A running zoom means the present scale is an in-between value, so the recorded one is kept.
    // Otherwise a press caught at 1.1 would take that as the original and zoom to 1.32.
    if (getActionByTag(kZoomActionTag)) {
        stopActionByTag(kZoomActionTag);
    } else {
        mOriginalScale = getScale();
    }
    Action* zoom = ScaleTo::create(kZoomDuration, mOriginalScale * kPressedZoom);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected()
{
    if (!mEnabled) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(kZoomDuration, mOriginalScale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled)
{
    // Disabling twice would save the disabled colour as the backup and lose the real one.
    if (enabled == mEnabled) return;
    if (RGBAProtocol* colour = colourOf(mLabel)) {
        if (!enabled) {
            mColorBackup = colour->getColor();
            colour->setColor(mDisabledColor);
        } else {
            colour->setColor(mColorBackup);
        }
    }
    MenuItem::setEnabled(enabled);
}

} // namespace engine
