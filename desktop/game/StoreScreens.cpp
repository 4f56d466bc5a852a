/*
 * Registers two screens, each with a factory that applies the stored sound setting and then builds
 * its scene.
 */
#include "desktop/game/StoreScreens.h"

#include "Classes/kit/SoundPlayer.h"
#include "Classes/store/StoreScene.h"
#include "Classes/store/StoreScenePacks.h"
#include "desktop/ScreenRegistry.h"

namespace desktop {

void registerStoreScreens(ScreenRegistry& registry)
{
    registry.add("store", "the coin store: power-ups and upgrades bought with coins", [] {
        // Inside the factory, so the setting is applied when the screen is built and not while the
        // screens are being registered.
        SoundPlayer::applyStoredSoundSetting();
        return StoreScene::scene(eItemNone);
    });
    registry.add("shop",
                 "the coin-pack shop: coin packs from the billing sandbox (see --billing), free coins", [] {
                     SoundPlayer::applyStoredSoundSetting();
                     return StoreScenePacks::scene(eItemNone);
                 });
}

} // namespace desktop
