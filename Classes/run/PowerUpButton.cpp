/*
 * Puts the small label naming a desktop key beside a power-up button's face, as a child of that
 * face so that the two move together.
 */
#include "Classes/run/PowerUpButton.h"

#include "Classes/run/ControlHintLabel.h"

namespace {

constexpr float kHintScale = 0.6f;
constexpr float kHintGap = 6.f;
constexpr std::uint8_t kHintOpacity = 170;

} // namespace

void PowerUpButton::addKeyHint(engine::Node* face, ControlHints::Hint key, bool onTheLeft)
{
    if (!face || ControlHints::name(key).empty()) return;
    ControlHintLabel* hint = ControlHintLabel::create(key);
    if (!hint) return;
    const engine::Size size = face->getContentSize();
    hint->setScale(kHintScale);
    hint->setOpacity(kHintOpacity);
    // The anchor is the label's edge nearest the face: on the left its right edge sits at x = -6,
    // so a longer name grows away from the button.
    hint->setAnchorPoint(engine::Vec2(onTheLeft ? 1.f : 0.f, 0.5f));
    hint->setPosition(onTheLeft ? -kHintGap : size.width + kHintGap, size.height / 2.f);
    face->addChild(hint);
}
