/*
 * Answers the game's platform calls on a desktop by passing them to the members that do the work,
 * or by logging them. Reads and writes of stored values call ensureStoreOpen() first, so the first
 * access opens the store and the constructor does not touch the disk for it. The online services
 * reach the store through two callbacks into this object, so their registration takes the same
 * path. Timed events wait in a map from name to start time, and all links share one helper that
 * falls back to the log.
 */
#include "desktop/activity/DesktopActivity.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

std::string withSlash(const std::string& directory)
{
    // An empty directory stays empty, so file names remain relative to the working directory;
    // adding the slash would turn "store.sqlite" into "/store.sqlite" at the root.
    if (directory.empty() || directory.back() == '/') return directory;
    return directory + '/';
}

} // namespace

// The callbacks capture this object, and mOnline is declared last in the class, so it is destroyed
// first. Its destructor may still save a registration through setValueForKey(), which needs mStore
// and mBilling alive; keep that member order.
DesktopActivity::DesktopActivity(const std::string& directory)
    : mDirectory(withSlash(directory)), mBilling(*this), mFriendsScores(mDirectory + kFriendsScoresFileName),
      mOnline(mDirectory + kFriendsListFileName,
              {[this](const std::string& key, std::string& value) { return getValueForKey(key, value); },
               [this](const std::string& key, const std::string& value) { setValueForKey(key, value); }})
{}

void DesktopActivity::ensureStoreOpen()
{
    // Opened once: a store out of reach tries again by itself, without a wait on every access.
    if (!mStoreStarted) {
        mStoreStarted = true;
        // SQLite creates a missing database file but not a missing directory, so this has to come
        // before the open.
        engine::FileUtils::getInstance().createDirectory(mDirectory);
        if (mStore.open(mDirectory + kStoreFileName))
            engine::log("DesktopActivity: stored values are in %s", mStore.getPath().c_str());
    }
    // Orders an earlier run left are taken up once their book can be read.
    if (!mOrdersResumed && mStore.canSave()) {
        // Set before the call: the sandbox holds this activity, and a stored value it asks for
        // from there would come back into ensureStoreOpen() and resume the orders again.
        mOrdersResumed = true;
        mBilling.resumeOrders();
    }
}

bool DesktopActivity::getValueForKey(const std::string& key, std::string& value)
{
    ensureStoreOpen();
    // Runs before the lookup, so whatever supply() stores through this activity is already there
    // for mStore.get().
    if (key == DailyContent::kDailyWordKey || key == DailyContent::kSentenceKey) mDailyContent.supply(*this);
    return mStore.get(key, value);
}

void DesktopActivity::setValueForKey(const std::string& key, const std::string& value)
{
    ensureStoreOpen();
    mStore.set(key, value);
}

bool DesktopActivity::readAllValues(std::map<std::string, std::string>& values)
{
    ensureStoreOpen();
    return mStore.readAll(values);
}

void DesktopActivity::enterBackground()
{
    // Going to the background does not open a store that nothing has used yet.
    if (mStoreStarted) mStore.checkpoint();
}

void DesktopActivity::showFullScreenAd()
{
    engine::log("DesktopActivity: full-screen ad (none on the desktop)");
}

void DesktopActivity::facebookLogout()
{
    engine::log("DesktopActivity: Facebook logout");
}

void DesktopActivity::facebookShareText(const std::string& text)
{
    engine::log("DesktopActivity: share \"%s\"", text.c_str());
}

void DesktopActivity::facebookPostScore(int score)
{
    engine::log("DesktopActivity: post score %d", score);
    // Does nothing further while no server is configured.
    mOnline.postScore(score);
}

void DesktopActivity::facebookGetFriendsScoresAsynch(bool)
{
    // A configured server takes precedence over the local file. Either way the answer comes later
    // through GameApi, not from within this call.
    if (mOnline.isEnabled()) {
        engine::log("DesktopActivity: friends' scores from %s", mOnline.getServerUrl().c_str());
        mOnline.requestFriendsScores();
        return;
    }
    engine::log("DesktopActivity: friends' scores from %s", mFriendsScores.getPath().c_str());
    mFriendsScores.request();
}

void DesktopActivity::facebookSendFriendRequest(const std::string& userId, const std::string& message)
{
    engine::log("DesktopActivity: challenge %s: \"%s\"", userId.c_str(), message.c_str());
}

void DesktopActivity::facebookSendFriendsRequest()
{
    engine::log("DesktopActivity: invite friends");
}

void DesktopActivity::loadStore()
{
    mBilling.loadStore();
}

void DesktopActivity::purchaseItem(const std::string& sku)
{
    mBilling.purchaseItem(sku);
}

void DesktopActivity::logEvent(const std::string& name)
{
    engine::log("Analytics: %s", name.c_str());
}

void DesktopActivity::logEventStart(const std::string& name)
{
    // A second start under the same name replaces the first, so the end is measured from the
    // latest start.
    mTimedEvents[name] = std::chrono::steady_clock::now();
    engine::log("Analytics: %s started", name.c_str());
}

void DesktopActivity::logEventEnd(const std::string& name)
{
    auto started = mTimedEvents.find(name);
    if (started == mTimedEvents.end()) {
        engine::log("Analytics: %s ended (never started)", name.c_str());
        return;
    }
    // The steady clock keeps the duration right when the system time is changed during the event.
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started->second).count();
    // Removed after its time was read, since erasing invalidates the iterator. A second end
    // without a new start is then logged as never started.
    mTimedEvents.erase(started);
    engine::log("Analytics: %s ended after %.1f s", name.c_str(), seconds);
}

void DesktopActivity::openLink(const char* what, const char* url)
{
    // The opener is tested first because calling an empty std::function throws. An opener that
    // returns false leads to the same log line as having none.
    if (mLinkOpener && mLinkOpener(url)) {
        engine::log("DesktopActivity: %s: opened %s in the browser", what, url);
        return;
    }
    engine::log("DesktopActivity: %s: %s (no browser opened)", what, url);
}

void DesktopActivity::openFacebookFanPage()
{
    openLink("the fan page", kFanPageUrl);
}

void DesktopActivity::watchYoutubeTrailer()
{
    openLink("the trailer", kTrailerUrl);
}

void DesktopActivity::installNibbetNuts()
{
    openLink("install \"Nibbet Nuts\"", kNibbetNutsUrl);
}

void DesktopActivity::installNibbetNutsSeasons()
{
    openLink("install \"Nibbet Nuts Seasons\"", kNibbetNutsSeasonsUrl);
}

void DesktopActivity::installZandoo()
{
    openLink("install \"Zandoo\"", kZandooUrl);
}

void DesktopActivity::showRateApp()
{
    openLink("rate the game", kRateAppUrl);
}
