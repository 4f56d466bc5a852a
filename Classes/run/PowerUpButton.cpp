#include "Classes/run/PowerUpButton.h"

#include "engine/scene/LabelBMFont.h"

namespace {

constexpr float kHintScale = 0.6f;
constexpr float kHintGap = 6.f;
constexpr std::uint8_t kHintOpacity = 170;

} // namespace

void PowerUpButton::addKeyHint(engine::Node* face, const std::string& key, bool onTheLeft)
{
    if (!face || key.empty()) return;
    engine::LabelBMFont* hint = engine::LabelBMFont::create(key, "font_white_description.fnt");
    if (!hint) return;
    const engine::Size size = face->getContentSize();
    hint->setScale(kHintScale);
    hint->setOpacity(kHintOpacity);
    hint->setAnchorPoint(engine::Vec2(onTheLeft ? 1.f : 0.f, 0.5f));
    hint->setPosition(onTheLeft ? -kHintGap : size.width + kHintGap, size.height / 2.f);
    face->addChild(hint);
}
