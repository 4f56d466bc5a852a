#pragma once

#include "desktop/activity/LeaderboardClient.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The desktop activity's online side on our leaderboard server: the player registers once
// (under the configured name) and the id and token are kept in the activity's store; scores
// are submitted; friends' scores come from the server for the ids of a local friends list
// (one id a line, "#" starts a comment). The network runs on a worker thread of its own; the
// answers, the store and GameApi are handled on the main thread, through the scheduler.
class OnlineServices {
public:
    static constexpr const char* kPlayerIdKey = "leaderboardPlayerId";
    static constexpr const char* kTokenKey = "leaderboardToken";
    static constexpr const char* kServerKey = "leaderboardServer";
    static constexpr std::size_t kMaxFriends = 199;

    // The activity's store, used on the main thread only.
    struct Store {
        std::function<bool(const std::string& key, std::string& value)> get;
        std::function<void(const std::string& key, const std::string& value)> set;
    };

    // Off until configured.
    OnlineServices(std::string friendsPath, Store store);
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    // Turns the services on for `serverUrl` ("http://host:port"; empty: off) under `playerName`
    // (empty: the system account's name), split into first and last name at its last space.
    // Work still queued for an earlier server is dropped.
    void configure(const std::string& serverUrl, const std::string& playerName);
    bool isEnabled() const { return !mServerUrl.empty(); }
    const std::string& getServerUrl() const { return mServerUrl; }

    // Registers when needed, then submits `score`.
    void postScore(int score);
    // Answers GameApi's friends' scores callbacks (with the player's own id and the server's
    // JSON), or their failure when the server cannot be reached.
    void requestFriendsScores();

    // Reads the friends list: the ids that are player ids, in order, at most kMaxFriends.
    static std::vector<std::string> readFriendIds(const std::string& path);
    // The name registered by default: the system account's full name, else its login name.
    static std::string systemAccountName();

    // For tests: runs the main-thread hand-offs due now; true once no work is outstanding.
    bool deliverFinished();

private:
    using Registration = LeaderboardClient::Registration;
    using Task = std::function<void()>;

    void enqueue(Task task);
    void run();
    // Worker side: the player's registration, registering when there is none (or `renew`).
    bool ensureRegistered(bool renew);
    void handToMainThread(std::function<void()> step);
    // Main thread: stores a registration the worker made.
    void saveRegistration();
    void schedulePolling();
    void stopWorker();

    std::string mServerUrl;
    std::string mFirstName;
    std::string mLastName;
    std::string mFriendsPath;
    Store mStore;
    std::unique_ptr<LeaderboardClient> mClient;

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<Task> mTasks;
    std::vector<std::function<void()>> mFinished;
    int mOutstanding = 0;
    bool mStopping = false;
    bool mPolling = false;
    Registration mUnsaved;
    // Worker only: the registration known to the worker.
    Registration mRegistration;
    std::thread mWorker;
};
