/*
 * Plays a list of dialog kinds over a fresh run, one dialog at a time. Callbacks drive the chain:
 * the end of the enter transition schedules openNext, openNext builds the dialog at mNext and
 * moves the index on, and that dialog's dialogClosed schedules openNext again. The next dialog
 * therefore depends on the current one reporting that it closed.
 */
#include "desktop/game/DialogShowcase.h"

#include "Classes/kit/GameDialog.h"
#include "Classes/kit/SoundPlayer.h"
#include "Classes/run/GameScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace desktop {

namespace {
constexpr float kPause = 0.5f;
constexpr int kDialogZ = 100;
constexpr int kShowcaseZ = 10;
constexpr float kPowerUpIconScale = 1.6f;
} // namespace

engine::Scene* DialogShowcase::scene(std::vector<Kind> kinds)
{
    engine::Scene* scene = GameScene::scene(false, 0);
    if (!scene) return nullptr;
    // A showcase that cannot be made is left out and the plain run is still returned; a null
    // result means the run itself failed.
    if (DialogShowcase* showcase = create(std::move(kinds))) scene->addChild(showcase, kShowcaseZ);
    return scene;
}

DialogShowcase* DialogShowcase::create(std::vector<Kind> kinds)
{
    auto* showcase = new DialogShowcase();
    // Until autorelease the raw pointer is the sole owner, so a failed init has to delete it here.
    if (!showcase->init(std::move(kinds))) {
        delete showcase;
        return nullptr;
    }
    showcase->autorelease();
    return showcase;
}

bool DialogShowcase::init(std::vector<Kind> kinds)
{
    if (!initDesignLayer()) return false;
    mKinds = std::move(kinds);
    if (mKinds.empty()) {
        // An empty list stands for every kind. The loop casts 0 to 4 in enum order, so the kinds
        // must stay contiguous from 0 with eKindCount last.
        for (int kind = 0; kind < eKindCount; ++kind)
            mKinds.push_back(static_cast<Kind>(kind));
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("TexturesCommon.plist");
    return true;
}

void DialogShowcase::onEnterTransitionDidFinish()
{
    DesignLayer::onEnterTransitionDidFinish();
    scheduleOnce(&DialogShowcase::openNext, kPause);
}

void DialogShowcase::openNext(float)
{
    // After the last dialog mNext equals the size, so the call its closing scheduled ends here and
    // schedules nothing more.
    if (mNext >= mKinds.size()) return;
    GameDialog* dialog = nullptr;
    // The index moves on before the dialog exists: with {eOk, eMission} the first call reads entry
    // 0 and leaves 1 for the call after closing.
    switch (mKinds[mNext++]) {
    case eYesNo:
        dialog = GameDialog::create("Quit", "Do you really want to quit this run?\nYour coins are kept.",
                                    this, "yes_btn.png", &DialogShowcase::dialogClosed, "no_btn.png",
                                    &DialogShowcase::dialogClosed, true, true, -1.f);
        break;
    case eOk:
        dialog = GameDialog::create("Oops", "Not enough coins for that yet.\nCollect more in the run!", this,
                                    "ok_btn.png", &DialogShowcase::dialogClosed, nullptr,
                                    &DialogShowcase::dialogClosed, true, false, -1.f);
        break;
    case eLoading:
        dialog = GameDialog::create("Loading", "Loading the leaderboard...", this, nullptr,
                                    &DialogShowcase::dialogClosed, nullptr, &DialogShowcase::dialogClosed,
                                    true, false, 2.f);
        break;
    case eMission:
        dialog = GameDialog::createMission(this, &DialogShowcase::dialogClosed,
                                           "Run 500 meters\nSave 3 animals in one run\nCollect 200 coins",
                                           false, true, false, 3.5f);
        break;
    case ePowerUp: {
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("magnet.png");
        if (icon) icon->setScale(kPowerUpIconScale);
        dialog = GameDialog::createPowerUp(this, &DialogShowcase::dialogClosed, icon, "New power-up: Magnet!",
                                           false, true, 3.f);
        break;
    }
    default:
        break;
    }
    // Without a dialog there is no dialogClosed to come, so the chain stops here and the kinds
    // after this one are not shown.
    if (!dialog) {
        engine::logWarning("DialogShowcase: a dialog could not be made");
        return;
    }
    addChild(dialog, kDialogZ);
}

// Yes, no and ok all report here, so whichever answer is given just moves the showcase on.
void DialogShowcase::dialogClosed(engine::Ref*)
{
    SoundPlayer::sharedSoundPlayer()->playEffect("menu_select.wav", 0.2f);
    scheduleOnce(&DialogShowcase::openNext, kPause);
}

} // namespace desktop
