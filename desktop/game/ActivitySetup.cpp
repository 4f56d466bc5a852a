#include "desktop/game/ActivitySetup.h"

#include "Classes/kit/OnlineEndpoints.h"
#include "desktop/BrowserLink.h"
#include "desktop/HostOptions.h"
#include "desktop/activity/DesktopActivity.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"

namespace desktop {

void configureDesktopActivity(const HostOptions& options)
{
    BillingSandbox::Outcome outcome = BillingSandbox::Outcome::eComplete;
    if (!options.billing.empty()) BillingSandbox::parseOutcome(options.billing, outcome);
    bool browser = !options.headless;
    OnlineEndpoints::setLeaderboardServer(options.serverUrl);
    Activity::setDefaultActivitySetup([outcome, browser, options](DesktopActivity& activity) {
        activity.getBilling().setOutcome(outcome);
        if (browser) activity.setLinkOpener(openInBrowser);
        engine::Director::getInstance()->getNotificationCenter()->addObserver(
            &activity, [&activity](engine::Ref*) { activity.enterBackground(); },
            engine::kEventComeToBackground);
        activity.getOnline().configure(options.serverUrl, options.playerName);
    });
}

} // namespace desktop
