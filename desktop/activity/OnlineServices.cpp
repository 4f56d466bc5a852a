/*
 * Registers the player, posts scores and fetches friends' scores without blocking the main thread.
 * The main thread queues tasks with enqueue(), run() carries them out one by one on the worker,
 * and results return as steps in mFinished, which deliverFinished() runs from a repeating
 * scheduler entry. mMutex guards the queue, the finished steps, the outstanding count, the stop
 * flag and mUnsaved. The server URL, the names and the client are read by the worker without a
 * lock, so configure() changes them only after the worker has been joined.
 */
#include "desktop/activity/OnlineServices.h"

#include "Classes/progress/GameApi.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace {

// A number of 18 digits fits in a signed 64-bit integer; one of 19 digits may not.
constexpr std::size_t kMaxIdDigits = 18;
constexpr std::size_t kMaxFriendsFileLines = 10000;

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

// Accepts "1002" but not "", "0", "007" or "+5". Both the friends list and the stored registration
// are checked with it.
bool isPlayerId(const std::string& text)
{
    if (text.empty() || text.size() > kMaxIdDigits || text[0] == '0') return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string trimmed(const std::string& text)
{
    std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

OnlineServices::OnlineServices(std::string friendsPath, Store store)
    : mFriendsPath(std::move(friendsPath)), mStore(std::move(store))
{}

OnlineServices::~OnlineServices()
{
    // The worker is joined first, so a registration made by its last task is still saved. The
    // polling entry captures this object and has to go too; steps not yet delivered are dropped.
    stopWorker();
    saveRegistration();
    if (mPolling) scheduler()->unschedule("online-services", this);
}

void OnlineServices::configure(const std::string& serverUrl, const std::string& playerName)
{
    // The order matters: the worker must be gone before the fields it reads change, and the
    // registration must be saved while mServerUrl still names the server that issued it, because
    // the two are stored together.
    stopWorker();
    saveRegistration();
    mServerUrl = serverUrl;
    while (!mServerUrl.empty() && mServerUrl.back() == '/')
        mServerUrl.pop_back();
    std::string name = trimmed(playerName.empty() ? systemAccountName() : playerName);
    if (name.empty()) name = "Player";
    // "Ana Maria Lopez" becomes "Ana Maria" and "Lopez"; "Ana" gets an empty last name. The name
    // is already trimmed, so its last space is never at its end.
    std::size_t space = name.rfind(' ');
    mFirstName = space == std::string::npos ? name : trimmed(name.substr(0, space));
    mLastName = space == std::string::npos ? std::string() : name.substr(space + 1);
    // Forgets the earlier server's id and token; enqueue() brings back stored ones if they belong
    // to the new server.
    mRegistration = Registration();
    if (!isEnabled()) return;
    mClient = std::make_unique<LeaderboardClient>(mServerUrl);
    // stopWorker() left this true, and the new worker would return at once.
    mStopping = false;
    mWorker = std::thread([this] { run(); });
}

void OnlineServices::stopWorker()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
        // Dropped tasks leave the count here, while one already running is counted down by run().
        // Otherwise deliverFinished() would never report that the work is done.
        mOutstanding -= static_cast<int>(mTasks.size());
        mTasks.clear();
    }
    mWake.notify_all();
    // A running task is not interrupted, so this can wait for its network calls, each limited to
    // 10 s. The worker is not joinable before the first start or after an earlier join, and
    // joining it then would throw.
    if (mWorker.joinable()) mWorker.join();
}

std::string OnlineServices::systemAccountName()
{
    passwd* account = getpwuid(getuid());
    if (!account) return {};
    std::string gecos = account->pw_gecos ? account->pw_gecos : "";
    // The full name is the part before the first comma: "Ana Lopez,Room 4" gives "Ana Lopez".
    std::string fullName = trimmed(gecos.substr(0, gecos.find(',')));
    return fullName.empty() ? std::string(account->pw_name ? account->pw_name : "") : fullName;
}

std::vector<std::string> OnlineServices::readFriendIds(const std::string& path)
{
    std::vector<std::string> ids;
    std::ifstream file(path);
    std::string line;
    // Comments and refused lines count towards the limit too, so `number` is the real line number
    // in the log. A missing file ends the loop at once and gives an empty list.
    for (std::size_t number = 1; number <= kMaxFriendsFileLines && std::getline(file, line); ++number) {
        // "1002 # Ana" gives "1002"; a line with only a comment becomes empty and is skipped.
        std::string id = trimmed(line.substr(0, line.find('#')));
        if (id.empty()) continue;
        if (!isPlayerId(id)) {
            engine::log("Friends list %s:%zu: \"%s\" is not a player id", path.c_str(), number,
                        id.substr(0, 40).c_str());
            continue;
        }
        // Tested before adding, so the message appears only when there is a valid id too many. The
        // player's own id is added later, for at most 200 in a request.
        if (ids.size() == kMaxFriends) {
            engine::log("Friends list %s: only the first %zu friends are asked for", path.c_str(),
                        kMaxFriends);
            break;
        }
        ids.push_back(id);
    }
    return ids;
}

void OnlineServices::enqueue(Task task)
{
    // The stored registration is read here, on the main thread, for the worker.
    Registration stored;
    std::string server;
    // An id and token are used only with the server they were stored for; otherwise both stay
    // empty and the worker registers.
    if (mStore.get && mStore.get(kServerKey, server) && server == mServerUrl) {
        mStore.get(kPlayerIdKey, stored.id);
        mStore.get(kTokenKey, stored.token);
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mOutstanding;
        // The stored registration is copied into the task, and the worker takes it only when it
        // has none, so an older copy cannot replace a newer registration. An incomplete one is
        // ignored.
        mTasks.push_back([this, stored, task] {
            if (mRegistration.id.empty() && isPlayerId(stored.id) && !stored.token.empty())
                mRegistration = stored;
            task();
        });
    }
    mWake.notify_one();
    schedulePolling();
}

void OnlineServices::run()
{
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(mMutex);
            // The condition also covers false wake-ups and a notification sent before the wait
            // began.
            mWake.wait(lock, [this] { return mStopping || !mTasks.empty(); });
            if (mStopping) return;
            task = std::move(mTasks.front());
            mTasks.pop_front();
        }
        // Runs without the lock, so the main thread can queue more work during a network call. The
        // count drops only afterwards, when any result is already in mFinished.
        task();
        std::lock_guard<std::mutex> lock(mMutex);
        --mOutstanding;
    }
}

bool OnlineServices::ensureRegistered(bool renew)
{
    if (!renew && !mRegistration.id.empty()) return true;
    Registration registration;
    LeaderboardClient::Outcome outcome = mClient->registerPlayer(mFirstName, mLastName, registration);
    if (!outcome.ok()) {
        engine::log("Leaderboard: registration at %s failed (status %ld)", mServerUrl.c_str(),
                    outcome.status);
        return false;
    }
    mRegistration = registration;
    // The worker may not use the store, so it leaves a copy for saveRegistration() on the main
    // thread.
    std::lock_guard<std::mutex> lock(mMutex);
    mUnsaved = registration;
    return true;
}

void OnlineServices::saveRegistration()
{
    Registration registration;
    {
        // Taking and clearing the copy in one locked step saves each registration once. The store
        // is then called with the lock released.
        std::lock_guard<std::mutex> lock(mMutex);
        registration = mUnsaved;
        mUnsaved = Registration();
    }
    if (registration.id.empty()) return;
    engine::log("Leaderboard: registered as player %s at %s", registration.id.c_str(), mServerUrl.c_str());
    if (!mStore.set) return;
    mStore.set(kServerKey, mServerUrl);
    mStore.set(kPlayerIdKey, registration.id);
    mStore.set(kTokenKey, registration.token);
}

void OnlineServices::postScore(int score)
{
    if (!isEnabled()) return;
    enqueue([this, score] {
        if (!ensureRegistered(false)) return;
        LeaderboardClient::Outcome outcome = mClient->submitScore(mRegistration, score);
        // A server that no longer knows the token (a new database, say): register anew, once.
        if (outcome.status == 401 && ensureRegistered(true))
            outcome = mClient->submitScore(mRegistration, score);
        if (!outcome.ok())
            engine::log("Leaderboard: the score %d was not taken (status %ld)", score, outcome.status);
    });
}

void OnlineServices::requestFriendsScores()
{
    std::vector<std::string> friends = readFriendIds(mFriendsPath);
    enqueue([this, friends] {
        LeaderboardClient::Outcome outcome;
        if (ensureRegistered(false)) {
            std::vector<std::string> ids = {mRegistration.id};
            ids.insert(ids.end(), friends.begin(), friends.end());
            outcome = mClient->friendsScores(ids);
        }
        // Copied here because only the worker may read mRegistration. If registration failed, the
        // outcome still has status 0 and the step reports failure.
        std::string userId = mRegistration.id;
        handToMainThread([outcome, userId] {
            GameApi* api = GameApi::sharedGameApi();
            if (outcome.ok()) {
                api->onFacebookFriendsScoresCompleted(userId, outcome.body);
            } else {
                engine::log("Leaderboard: friends' scores failed (status %ld)", outcome.status);
                api->onFacebookFriendsScoresFailed();
            }
        });
    });
}

void OnlineServices::handToMainThread(std::function<void()> step)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFinished.push_back(std::move(step));
}

bool OnlineServices::deliverFinished()
{
    std::vector<std::function<void()>> finished;
    bool idle = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // The steps are swapped out and run unlocked: one that leads to a new request would lock
        // mMutex again in enqueue() and deadlock.
        finished.swap(mFinished);
        idle = mOutstanding == 0 && mTasks.empty();
    }
    saveRegistration();
    for (auto& step : finished)
        step();
    if (!idle) return false;
    std::lock_guard<std::mutex> lock(mMutex);
    return mFinished.empty();
}

void OnlineServices::schedulePolling()
{
    // One entry serves all requests and repeats every 0.1 s until the destructor removes it.
    if (mPolling) return;
    mPolling = true;
    scheduler()->schedule([this](float) { deliverFinished(); }, this, "online-services", 0.1f,
                          engine::kRepeatForever, 0.f, false);
}
