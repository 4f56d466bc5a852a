// The "+N" that rises from a freed animal as it reaches a shelter.
#include "Classes/actors/PlayerInterface.h"
#include "Classes/kit/MoveByY.h"
#include "Classes/run/GameScene.h"
#include "engine/actions/EaseSine.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/LabelBMFont.h"

#include <cstdlib>
#include <string>

namespace {

constexpr float kLabelScale = 1.2f;
constexpr float kRiseTime = 0.55f;
constexpr float kFadeTime = 0.1f;

float uniformDraw()
{
    // lrand48 gives whole numbers from 0 to 2^31 - 1, so dividing by 2^31 scales the draw to the
    // range 0 to 1.
    return static_cast<float>(lrand48()) / 2147483648.f;
}

} // namespace

void GameScene::showRescueLabel(PlayerInterface* animal)
{
    auto* node = dynamic_cast<engine::Node*>(animal);
    if (!node || !node->getParent() || !mItemsTopLayer) return;
    // The number is the run's total so far, not a count for this animal; animalWasSaved reports
    // the rescue to mRunMissions before it calls here.
    const std::string text = "+" + std::to_string(mRunMissions.getAnimalsSaved());
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, "font_green.fnt");
    if (!label) return;
    // The animal's position is in its parent's space, so it goes through world space to reach the
    // label's layer.
    engine::Vec2 position =
        mItemsTopLayer->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
    position.x += uniformDraw() * 50.f;
    position.y += 10.f;
    label->setScale(kLabelScale);
    label->setPosition(position);
    mItemsTopLayer->addChild(label);
    const float rise = 130.f + uniformDraw() * 60.f;
    // The rise takes 0.55 s, then the fade 0.1 s, then the label removes itself, so no pointer to
    // it has to be kept.
    label->runAction(engine::Sequence::create(
        engine::EaseSineOut::create(MoveByY::create(kRiseTime, engine::Vec2(0.f, rise))),
        engine::FadeOut::create(kFadeTime), engine::RemoveSelf::create()));
}
