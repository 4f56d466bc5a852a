// The desktop activity's online services against a throw-away hoplark-server.
#include "Classes/progress/GameApi.h"
#include "desktop/activity/DesktopActivity.h"
#include "tests/bridge/TempDirectory.h"
#include "tests/support/HeadlessDirector.h"

#ifdef HOPLARK_SERVER_BINARY
#include "tests/server/ServerProcess.h"
#endif

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace {

// Keeps the answer of a friends request and counts both outcomes, so a test can tell one answer
// from none and from a repeated one.
class RecordingFriends : public FacebookFriendsScoresCallback {
public:
    std::string userId;
    Json::Value data;
    int completed = 0;
    int failed = 0;
    void onComplete(std::string id, std::string json) override
    {
        ++completed;
        userId = id;
        std::istringstream stream(json);
        Json::CharReaderBuilder builder;
        std::string errors;
        Json::Value root;
        // Text that is not valid JSON leaves data null, so its size is 0 and the size checks fail
        // instead of reading a missing row.
        if (Json::parseFromStream(builder, stream, &root, &errors)) data = root["data"];
    }
    void onFailed() override { ++failed; }
};

// Blanks around a number, a trailing comment and a Windows line end are cut off. Words, negative
// numbers, ids with leading zeros and a thirty-digit number too big for 64 bits are dropped, which
// leaves 17, 23 and 42 in file order. A missing file reads as an empty list.
TEST(OnlineServicesFriendsListTest, ReadsPlayerIdsAndSkipsTheRest)
{
    TempDirectory directory;
    std::ofstream(directory.file("friends.txt")) << "# my friends\n17\n  23  # Ben\n\nabc\n007\n-5\n"
                                                 << std::string(30, '9') << "\n42\r\n";
    EXPECT_EQ((std::vector<std::string>{"17", "23", "42"}),
              OnlineServices::readFriendIds(directory.file("friends.txt")));
    EXPECT_TRUE(OnlineServices::readFriendIds(directory.file("none.txt")).empty());
}

#ifdef HOPLARK_SERVER_BINARY

class OnlineServicesTest : public engine::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        mServer = std::make_unique<ServerProcess>("sqlite:" + mServerFolder.file("scores.sqlite"),
                                                  std::vector<std::string>{"--threads", "2"});
        // A failed assertion here skips the test body but not TearDown, which copes with an
        // mActivity that was never created.
        ASSERT_NE(0, mServer->port());
        mUrl = "http://127.0.0.1:" + std::to_string(mServer->port());
        start(mUrl, "Ana Lopez");
    }
    // GameApi is shared and outlives the test, so the callback and the current activity are
    // cleared before the activity they lead to is destroyed.
    void TearDown() override
    {
        api.clearFacebookFriendsScoresCallback();
        Activity::setCurrent(nullptr);
        mActivity.reset();
        HeadlessTest::TearDown();
    }

    // A (re)started game on the player's data folder.
    void start(const std::string& url, const std::string& name)
    {
        Activity::setCurrent(nullptr);
        // The new activity is built before the assignment destroys the old one, so for a moment
        // both exist on the same data folder.
        mActivity = std::make_unique<DesktopActivity>(mData.path());
        mActivity->getOnline().configure(url, name);
        Activity::setCurrent(mActivity.get());
    }

    // Hands the worker's answers to the main thread until nothing is outstanding.
    void settle()
    {
        // Running out of time is not reported here; the expectations after the call fail instead.
        // Answers arrive only through deliverFinished(), so a test has to settle before it looks
        // at a result.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!mActivity->getOnline().deliverFinished() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    RecordingFriends askFriends()
    {
        RecordingFriends friends;
        api.getFacebookFriendsScoreAsynch(&friends, true);
        settle();
        // GameApi was given the address of a local object, so it has to let go of it before this
        // method returns.
        api.clearFacebookFriendsScoresCallback();
        return friends;
    }

    // An absent key and a stored empty text look the same to the caller.
    std::string stored(const char* key)
    {
        std::string value;
        mActivity->getValueForKey(key, value);
        return value;
    }

    // Members are destroyed in reverse order, so the server object goes before the folder that
    // holds its database.
    TempDirectory mServerFolder;
    TempDirectory mData;
    std::unique_ptr<ServerProcess> mServer;
    std::string mUrl;
    std::unique_ptr<DesktopActivity> mActivity;
    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(OnlineServicesTest, RegistersOnceAndSubmitsTheBestScore)
{
    api.postHighScore(420);
    settle();
    const std::string id = stored(OnlineServices::kPlayerIdKey);
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(64u, stored(OnlineServices::kTokenKey).size());
    EXPECT_EQ(mUrl, stored(OnlineServices::kServerKey));

    // A lower score must not replace the best one: after 420 and then 100 the server still answers
    // 420.
    api.postHighScore(100);
    settle();
    RecordingFriends friends = askFriends();
    ASSERT_EQ(1, friends.completed);
    EXPECT_EQ(id, friends.userId);
    ASSERT_EQ(1u, friends.data.size());
    EXPECT_EQ(420, friends.data[0]["score"].asInt());
    EXPECT_EQ("Ana Lopez", friends.data[0]["user"]["name"].asString());

    // The next start finds the registration in the store and does not register again.
    start(mUrl, "Ana Lopez");
    api.postHighScore(610);
    settle();
    EXPECT_EQ(id, stored(OnlineServices::kPlayerIdKey));
    friends = askFriends();
    EXPECT_EQ(id, friends.userId);
    ASSERT_EQ(1u, friends.data.size());
    EXPECT_EQ(610, friends.data[0]["score"].asInt());
}

TEST_F(OnlineServicesTest, FriendsScoresComeFromTheServerForTheFriendsList)
{
    // Ben plays on another computer.
    TempDirectory bensData;
    {
        DesktopActivity ben(bensData.path());
        ben.getOnline().configure(mUrl, "Ben");
        // GameApi works through the current activity, so Ben's must be current while his score is
        // posted, and the player's must be back before ben goes out of scope.
        Activity::setCurrent(&ben);
        api.postHighScore(900);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!ben.getOnline().deliverFinished() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::string bensId;
        ben.getValueForKey(OnlineServices::kPlayerIdKey, bensId);
        ASSERT_FALSE(bensId.empty());
        // The list is written after the player's activity was started, so it has to be read later
        // than at the start.
        std::ofstream(mData.file(DesktopActivity::kFriendsListFileName)) << bensId << "  # Ben\n";
        Activity::setCurrent(mActivity.get());
    }
    api.postHighScore(300);
    settle();
    RecordingFriends friends = askFriends();
    ASSERT_EQ(1, friends.completed);
    ASSERT_EQ(2u, friends.data.size());
    // The highest score comes first: Ben's 900, then the player's own 300.
    EXPECT_EQ("Ben", friends.data[0]["user"]["name"].asString());
    EXPECT_EQ(900, friends.data[0]["score"].asInt());
    EXPECT_EQ(friends.userId, friends.data[1]["user"]["id"].asString());
}

TEST_F(OnlineServicesTest, WithoutAServerFriendsScoresFailAndNothingIsStored)
{
    mServer->kill();
    api.postHighScore(420);
    // The failed request must still count as finished, or this would wait the full 15 seconds.
    settle();
    EXPECT_EQ("", stored(OnlineServices::kPlayerIdKey));
    RecordingFriends friends = askFriends();
    EXPECT_EQ(0, friends.completed);
    EXPECT_EQ(1, friends.failed);
}

#endif

} // namespace
