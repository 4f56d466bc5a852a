/*
 * Turns the command-line options into a setup function that is handed to Activity and run later
 * with the desktop activity. The server is worked out inside it, since reading or storing the
 * setting needs that activity.
 */
#include "desktop/game/ActivitySetup.h"

#include "Classes/kit/OnlineEndpoints.h"
#include "desktop/BrowserLink.h"
#include "desktop/HostOptions.h"
#include "desktop/ReplayFile.h"
#include "desktop/activity/DesktopActivity.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"

namespace desktop {

std::string leaderboardServer(Activity& activity, const std::string& option)
{
    std::string server;
    if (option.empty()) {
        if (!activity.getValueForKey(kServerSettingKey, server)) server.clear();
        return server;
    }
    // "off" leaves the server empty, and storing that empty text replaces the last server, so the
    // next start finds none.
    if (option != kNoServer) server = option;
    activity.setValueForKey(kServerSettingKey, server);
    return server;
}

void configureDesktopActivity(const HostOptions& options)
{
    BillingSandbox::Outcome outcome = BillingSandbox::Outcome::eComplete;
    if (!options.billing.empty()) BillingSandbox::parseOutcome(options.billing, outcome);
    bool browser = !options.headless;
    // Captured by value: the function may run after this call has returned and its arguments are
    // gone.
    Activity::setDefaultActivitySetup([outcome, browser, options](DesktopActivity& activity) {
        const std::string server = leaderboardServer(activity, options.serverUrl);
        OnlineEndpoints::setLeaderboardServer(server);
        activity.getBilling().setOutcome(outcome);
        if (browser) activity.setLinkOpener(openInBrowser);
        engine::Director::getInstance()->getNotificationCenter()->addObserver(
            &activity, [&activity](engine::Ref*) { activity.enterBackground(); },
            engine::kEventComeToBackground);
        activity.getOnline().configure(server, options.playerName);
        // A recorded or replayed run keeps the day it started on (the daily word stays).
        int year = 0, month = 0, dayOfMonth = 0;
        // Without a day that parses, the activity keeps the calendar it already has.
        if (ReplayFile::parseDay(options.calendarDay, year, month, dayOfMonth)) {
            const DailyContent::Day day = DailyContent::dayOf(year, month, dayOfMonth);
            // The lambda holds its own copy of the day, so a run that passes midnight stays on it.
            activity.getDailyContent().setCalendar([day] { return day; });
        }
    });
}

} // namespace desktop
