/*
 * Chooses between full-screen ads and prompts from the run count, purchases and flags that GameApi
 * stores, so that a return to the main menu ends in the rating prompt, the Facebook prompt or the
 * ad pacing, tried in that order.
 */
#include "Classes/progress/AdPacing.h"

#include "Classes/progress/GameApi.h"

#include <cstdlib>

namespace {

constexpr int kRunsBeforeStartUpAds = 1;
// Compared with >, so a count of 10 is still too low and 11 passes.
constexpr int kRunsBeforeRating = 10;

} // namespace

void AdPacing::onEndOfRunMenu(GameApi& api)
{
    if (api.getItemsBought() == 0 && lrand48() % 2 == 0) api.showFullScreenAd();
}

AdPacing::MenuPrompt AdPacing::onMainMenuShown(GameApi& api, bool returnFromRun)
{
    if (!returnFromRun) {
        if (api.getGamesPlayed() > kRunsBeforeStartUpAds && api.getItemsBought() == 0) api.showFullScreenAd();
        return eMenuPromptNone;
    }
    if (api.getShowRate() && api.getGamesPlayed() > kRunsBeforeRating) {
        api.setShowRate(false);
        return eMenuPromptRate;
    }
    if (api.getAskUseFacebook() && !api.getUseFacebook()) {
        api.setAskUseFacebook(false);
        return eMenuPromptFacebook;
    }
    api.showFullScreenAdSmart();
    return eMenuPromptNone;
}
