/*
 * Runs the leaderboard scene with friends' scores handed straight to onComplete and with global
 * scores and pictures served by local HTTP servers, and tests name cutting, JSON reading, the
 * picture cache and the decoder directly. Downloads finish in the background, in real time, while
 * the scene takes up results as the director is stepped, so the waiting loops both sleep and step.
 * GameApi, the timeouts, the endpoints and the texture cache are shared by the process. The
 * fixture therefore drains the work queue first on the way out, then resets what it changed.
 */
#include "Classes/online/LeaderBoardScene.h"

#include "Classes/kit/GameDialog.h"
#include "Classes/kit/MainMenuRoute.h"
#include "Classes/kit/OnlineEndpoints.h"
#include "Classes/kit/ScrollLayerButton.h"
#include "Classes/kit/Utils.h"
#include "Classes/online/HttpFetch.h"
#include "Classes/online/LeaderboardJson.h"
#include "Classes/online/ProfilePictures.h"
#include "Classes/online/WorkQueue.h"
#include "Classes/progress/GameApi.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/online/LocalHttpServer.h"
#include "tests/store/StoreTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A real 8x8 JPEG with a comment segment after its start marker, so that it passes the 1 KiB
// floor under which a download counts as failed.
std::string paddedJpeg()
{
    const std::string jpeg = readFile(std::string(HOPLARK_TEST_DATA) + "/render/solid_8x8.jpg");
    const std::string comment(1200, 'c');
    // A JPEG segment length counts its own two bytes but not the marker, high byte first: 1200 + 2
    // = 1202 is stored as 0x04 0xb2.
    const std::size_t length = comment.size() + 2;
    std::string segment = "\xff\xfe";
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xff);
    // The first two bytes are the start marker, which must stay in front; the segment goes in
    // right behind it and adds 1204 bytes.
    return jpeg.substr(0, 2) + segment + comment + jpeg.substr(2);
}

// The same picture with its frame header claiming 60000 x 60000.
std::string hugeJpeg()
{
    std::string jpeg = paddedJpeg();
    // Looks for a baseline (0xc0) or progressive (0xc2) frame header. The bound keeps the last
    // byte written, i + 8, inside the string. The padding is made of the letter c, so it cannot be
    // mistaken for a marker.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        const unsigned char marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xff && (marker == 0xc0 || marker == 0xc2)) {
            // After the marker come two length bytes and one precision byte, so height sits at i +
            // 5 and width at i + 7, high byte first. 60000 is stored as 0xea 0x60.
            for (std::size_t at : {i + 5, i + 7}) {
                jpeg[at] = static_cast<char>(60000 >> 8);
                jpeg[at + 1] = static_cast<char>(60000 & 0xff);
            }
            break;
        }
    }
    return jpeg;
}

// Backdates a file so that cache expiry can be tested without waiting. A failed assertion here
// leaves only this helper; the calling test goes on.
void setAge(const std::string& path, long seconds)
{
    utimbuf times{};
    times.actime = times.modtime = std::time(nullptr) - seconds;
    ASSERT_EQ(utime(path.c_str(), &times), 0);
}

class LeaderBoardSceneTest : public storetest::StoreScreenTest {
protected:
    void SetUp() override
    {
        StoreScreenTest::SetUp();
        HttpFetch::Timeouts shortened;
        shortened.connectMs = 500;
        shortened.totalMs = 1500;
        HttpFetch::setTimeouts(shortened);
        // GameApi is a singleton, so pictures kept by an earlier test would otherwise still be in
        // memory.
        api.clearAllMemoryStructs();
        // Pictures of rows from nowhere: a port nothing listens on.
        OnlineEndpoints::setPictureEndpointRoot("http://127.0.0.1:9/");
    }
    void TearDown() override
    {
        // No picture work outlives the test: the worker finishes the one it runs.
        api.clearWorkerQueue();
        // Gives the running job up to 200 x 10 ms = 2 seconds of real time, more than the 1.5
        // second fetch limit. Each step moves the director by one poll interval, so that a
        // finished job is noticed and polling can stop.
        for (int i = 0; i < 200 && api.getWorkQueue().isPollScheduled(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            step(WorkQueue::kPollInterval);
        }
        // The settings are put back only after the queue has drained, so a job still running does
        // not meet the default endpoints or the longer timeouts.
        HttpFetch::setTimeouts(HttpFetch::Timeouts());
        OnlineEndpoints::setLeaderboardServer("");
        OnlineEndpoints::setPictureEndpointRoot("https://graph.facebook.com/");
        api.clearAllMemoryStructs();
        StoreScreenTest::TearDown();
    }
    // Can be called repeatedly in one test: the first call shows the scene, later ones replace the
    // running one and step a frame so that the change takes effect. Use the returned board from
    // then on, not an earlier one.
    LeaderBoardScene* open()
    {
        if (director().getRunningScene()) {
            director().replaceScene(LeaderBoardScene::scene());
            step(1.f / 60.f);
        } else {
            show(LeaderBoardScene::scene());
        }
        wait(0.1f);
        return runningLayer<LeaderBoardScene>();
    }
    // Waits for the global tab's download, for at most `seconds`.
    bool waitForGlobal(LeaderBoardScene* board, float seconds)
    {
        // Real time and scene time advance together, 50 ms a round: the sleep lets the download
        // proceed, the step lets the scene pick up its result. Five seconds give about 100 rounds.
        for (float waited = 0.f; waited < seconds; waited += 0.05f) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            step(0.05f);
            if (!board->isLoading()) return true;
        }
        return false;
    }
    // Builds entries with ids counting up from 0 and scores out of order: 0, 37, 74, 10 and so on.
    // Because 37 and 101 share no factor, scores do not repeat within the first 101 entries, so
    // sorting has no ties. The id key is spelled as the reader expects it.
    static std::string globalEntries(int count)
    {
        std::string json = "[";
        for (int i = 0; i < count; ++i) {
            if (i) json += ",";
            json += "{\"score\": " + std::to_string((i * 37) % 101) + ", \"facbookId\": \"" +
                    std::to_string(i) + "\", \"firstName\": \"P" + std::to_string(i) +
                    "\", \"lastName\": \"Last\"}";
        }
        return json + "]";
    }
    GameApi& api = *GameApi::sharedGameApi();
};

TEST_F(LeaderBoardSceneTest, FriendsRowsAreSortedWithTheInviteRowAndNoChallengeOnTheOwnRow)
{
    LeaderBoardScene* board = open();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isLoading());
    EXPECT_EQ(dialogText(), "Loading Leaderboard...");
    // Set before the friends' scores arrive, because their arrival is what posts the high score;
    // the call with 42 is looked for below.
    api.setHighScore(42);
    const std::string json = R"({"data": [
        {"score": 10, "user": {"id": "1", "name": "Me"}},
        {"score": 30, "user": "not an object"},
        {"score": 50, "user": {"id": "2", "name": "Abcdefghijklmnopqrstuvwxyz1234"}},
        {"score": "many", "user": {"id": 3, "name": 4}}
    ]})";
    // The first argument is the player's own id. Of the four entries, the one whose user is not an
    // object is dropped. The one with wrongly typed fields stays, with an empty id and score 0, so
    // three rows remain, ordered 50, 10, 0.
    board->onComplete("1", json);
    EXPECT_FALSE(board->isLoading());
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
    EXPECT_EQ(api.getLastFriendsScoresJsonData(), json);
    EXPECT_EQ(api.getMyFacebookUserId(), "1");
    const std::vector<UserItem>& users = board->getUsers();
    ASSERT_EQ(users.size(), 3u);
    // The 30-character name is cut to its first 25, which end at y, and the dots are added after
    // them.
    EXPECT_EQ(users[0].mName, "Abcdefghijklmnopqrstuvwxy...");
    EXPECT_EQ(users[0].mScore, 50);
    EXPECT_EQ(users[1].mName, "Me");
    EXPECT_EQ(users[2].mUserId, "");
    EXPECT_EQ(users[2].mScore, 0);
    EXPECT_EQ(board->getPictureUrls()[0], Utils::getFacebookProfilePictureUrl("2"));
    EXPECT_EQ(board->getAvatarPlaceholders().size(), 3u);
    // The list keeps one slot per row, with null where there is no button, so its indexes match
    // those of the users.
    ASSERT_EQ(board->getChallengeButtons().size(), 3u);
    EXPECT_NE(board->getChallengeButtons()[0], nullptr);
    EXPECT_EQ(board->getChallengeButtons()[1], nullptr); // the player's own row
    EXPECT_NE(board->getInviteButton(), nullptr);
    EXPECT_TRUE(showsText(board, "1. Abcdefghijklmnopqrstuvwxy..."));
    EXPECT_TRUE(showsText(board, "50"));
    EXPECT_NE(std::find(activity.calls.begin(), activity.calls.end(), "facebookPostScore 42"),
              activity.calls.end());

    board->menuChooseCallback(board->getChallengeButtons()[0]);
    board->menuInviteCallback(nullptr);
    const std::vector<std::string> calls = activity.platformCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "facebookSendFriendRequest 2 I challenge you to beat my score in Hoplark!"),
              calls.end());
    // The invite was pressed last, so its request must be the last platform call.
    EXPECT_EQ(calls.back(), "facebookSendFriendsRequest");
}

TEST_F(LeaderBoardSceneTest, FriendsDocumentsWithoutRowsOrBrokenLeaveOnlyTheInviteRow)
{
    LeaderBoardScene* board = open();
    // All three are valid JSON without usable rows: no data, data of the wrong type, and an array
    // at the top. They are still remembered as the last friends' document.
    for (const char* json : {R"({"paging": {}})", R"({"data": "none"})", R"([1, 2])"}) {
        SCOPED_TRACE(json);
        board->onComplete("1", json);
        EXPECT_TRUE(board->getUsers().empty());
        EXPECT_NE(board->getInviteButton(), nullptr);
        EXPECT_EQ(api.getLastFriendsScoresJsonData(), json);
    }
    board->onComplete("1", "{\"data\": [");
    EXPECT_TRUE(board->getUsers().empty());
    EXPECT_EQ(api.getLastFriendsScoresJsonData(), "[1, 2]"); // not replaced by a broken one
}

TEST_F(LeaderBoardSceneTest, LongNamesAreCutAfterTwentyFiveCharactersNotBytes)
{
    struct Case {
        std::string name;
        std::string shown;
    };
    // Each of the 30 letters takes two bytes in UTF-8, so 25 characters are 50 bytes. Cutting at
    // 25 bytes would split the thirteenth letter in half.
    std::string umlauts;
    for (int i = 0; i < 30; ++i)
        umlauts += "\xc3\xbc"; // u with two dots
    const Case cases[] = {
        {std::string(25, 'a'), std::string(25, 'a')},
        {std::string(26, 'a'), std::string(25, 'a') + "..."},
        {umlauts.substr(0, 50), umlauts.substr(0, 50)},
        {umlauts, umlauts.substr(0, 50) + "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserItem("cow_avatar.png", "1", c.name, 0).mName, c.shown);
}

TEST_F(LeaderBoardSceneTest, GlobalNamesAndTheFirstFiftyEntriesSorted)
{
    struct Case {
        const char* last;
        const char* shown;
    };
    // A last name is reduced to its first letter and a full stop; an empty one leaves the full
    // stop alone.
    for (const Case& c : {Case{"Doe", "John D."}, Case{"D", "John D."}, Case{"", "John ."}})
        EXPECT_EQ(LeaderboardJson::globalName("John", c.last), c.shown);

    std::vector<UserItem> rows;
    ASSERT_TRUE(LeaderboardJson::readGlobal(globalEntries(80), rows));
    // The cut to 50 follows the server's order, not the scores: row 49 has id 49, and row 0 is
    // still P0 although its score is 0. The scene sorts afterwards.
    ASSERT_EQ(rows.size(), 50u);
    EXPECT_EQ(rows[49].mUserId, "49");
    EXPECT_EQ(rows[0].mName, "P0 L.");
}

TEST_F(LeaderBoardSceneTest, TheGlobalTabShowsTheServersFirstFiftyWithTheirPictures)
{
    // The handler keeps a reference to this string, so it must be declared before the server and
    // outlive it.
    const std::string picture = paddedJpeg();
    LocalHttpServer server(
        {{LeaderBoardScene::kTopScoresPath,
          [](LocalHttpServer::Connection& c) { c.respond(200, "application/json", globalEntries(80)); }},
         {"/0/picture?type=normal",
          [&picture](LocalHttpServer::Connection& c) { c.respond(200, "image/jpeg", picture); }}});
    OnlineEndpoints::setLeaderboardServer(server.root());
    LeaderBoardScene* board = open();
    // Opening the scene starts loading the friends' tab, and tabs cannot be changed while loading.
    // Reporting a failure ends that state, so the global tab can be opened.
    board->onFailed();
    board->menuGlobalCallback(nullptr);
    EXPECT_TRUE(board->isLoading());
    EXPECT_EQ(dialogText(), "Loading Global Leaderboard...");
    EXPECT_FALSE(board->isFriendsTabActive());
    board->menuFriendsCallback(nullptr); // refused while loading
    EXPECT_FALSE(board->isFriendsTabActive());
    ASSERT_TRUE(waitForGlobal(board, 5.f));
    wait(0.5f);
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
    const std::vector<UserItem>& users = board->getUsers();
    ASSERT_EQ(users.size(), 50u);
    // The server sends the scores unsorted, so this order must come from the scene.
    EXPECT_TRUE(std::is_sorted(users.begin(), users.end(), compareFacebookPlayer));
    EXPECT_EQ(board->getInviteButton(), nullptr);
    EXPECT_TRUE(std::all_of(board->getChallengeButtons().begin(), board->getChallengeButtons().end(),
                            [](ScrollLayerButton* b) { return b == nullptr; }));

    // The pictures come through the worker: the one the server has replaces its placeholder.
    const auto row =
        std::find_if(users.begin(), users.end(), [](const UserItem& u) { return u.mUserId == "0"; });
    // Sorting has moved the entry with id 0, the one picture the server has, so its row is looked
    // up by id.
    const std::size_t index = static_cast<std::size_t>(row - users.begin());
    // Waits up to 100 x 50 ms = 5 seconds of real time for the picture; the placeholder's slot
    // becomes null once it is replaced.
    for (int i = 0; i < 100 && board->getAvatarPlaceholders()[index]; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        step(0.1f);
    }
    EXPECT_EQ(board->getAvatarPlaceholders()[index], nullptr);
    // A neighbour whose picture cannot be fetched keeps its placeholder. The modulo keeps the
    // index in range: from row 49 it goes to row 0.
    EXPECT_NE(board->getAvatarPlaceholders()[(index + 1) % 50], nullptr);
}

TEST_F(LeaderBoardSceneTest, AGlobalDownloadThatFailsShowsAnEmptyList)
{
    // Both texts are used by reference in the handlers below and so are declared ahead of the
    // servers.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string big = "[" + std::string(10 * 1024 * 1024, ' ') + "]";
    LocalHttpServer silent(
        {{LeaderBoardScene::kTopScoresPath, [](LocalHttpServer::Connection& c) { c.wait(60.0); }}});
    LocalHttpServer deepServer({{LeaderBoardScene::kTopScoresPath, [&deep](LocalHttpServer::Connection& c) {
                                     c.respond(200, "application/json", deep);
                                 }}});
    LocalHttpServer bigServer({{LeaderBoardScene::kTopScoresPath, [&big](LocalHttpServer::Connection& c) {
                                    c.respond(200, "application/json", big);
                                }}});
    LocalHttpServer toFile({{LeaderBoardScene::kTopScoresPath, [](LocalHttpServer::Connection& c) {
                                 c.send(
                                     "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: "
                                     "0\r\nConnection: close\r\n\r\n");
                             }}});
    for (const std::string& root :
         {silent.root(), deepServer.root(), bigServer.root(), toFile.root(), std::string()}) {
        SCOPED_TRACE(root);
        OnlineEndpoints::setLeaderboardServer(root);
        LeaderBoardScene* board = open();
        board->onFailed();
        board->menuGlobalCallback(nullptr);
        // The silent server is given up after 1.5 seconds, so 4 seconds are enough even for the
        // slowest case.
        ASSERT_TRUE(waitForGlobal(board, 4.f));
        wait(0.5f);
        EXPECT_TRUE(board->getUsers().empty());
        EXPECT_EQ(GameDialog::sGameDialog, nullptr);
    }
}

TEST_F(LeaderBoardSceneTest, CachedPicturesAreUsedForThreeHoursThenDownloadedAgain)
{
    const std::string picture = paddedJpeg();
    LocalHttpServer server({{"/5/picture?type=normal", [&picture](LocalHttpServer::Connection& c) {
                                 c.respond(200, "image/jpeg", picture);
                             }}});
    const std::string dir = engine::FileUtils::getInstance().getWritablePath();
    const std::string url = server.url("/5/picture?type=normal");
    const std::string path = ProfilePictures::cachePath(dir, url);
    EXPECT_EQ(path, dir + "\\http%3A%2F%2F127.0.0.1%3A" + server.root().substr(17) +
                        "%2F5%2Fpicture%3Ftype%3Dnormal");
    // The temporary stream closes at the end of this statement. It has to be closed before setAge,
    // or a later write would make the file new again.
    std::ofstream(path, std::ios::binary) << "cached bytes";

    // Two hours is within the three-hour life, so the file's bytes are used and the server sees no
    // request.
    setAge(path, 2 * 3600);
    ProfilePictures::fetch(dir, url);
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(api.copyImageBytes(url, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "cached bytes");
    EXPECT_EQ(server.requestsFor("/5/picture?type=normal"), 0);

    // Forgets the bytes of the first fetch, so what is read next must come from the second one.
    api.clearAllMemoryStructs();
    setAge(path, 4 * 3600);
    ProfilePictures::fetch(dir, url);
    ASSERT_TRUE(api.copyImageBytes(url, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), picture);
    EXPECT_EQ(server.requestsFor("/5/picture?type=normal"), 1);
    // The download also rewrites the cache file, whose new modification time makes it fresh again.
    EXPECT_EQ(readFile(path), picture);
    EXPECT_TRUE(ProfilePictures::isFresh(path, std::time(nullptr)));
    // The file lies in the writable directory and would otherwise be found by a later run on the
    // same port.
    std::remove(path.c_str());
}

TEST_F(LeaderBoardSceneTest, PicturesAreDecodedOnlyAsJpegsWithinTheirLimits)
{
    engine::testing::LogCapture log;
    struct Case {
        const char* name;
        std::string bytes;
        bool decoded;
        bool kept;
    };
    // The huge JPEG and the PNG are both over 1024 bytes, so they are refused for their dimensions
    // and format while their bytes stay in memory. The 1000-byte piece falls under the size floor,
    // counts as a failed download and is dropped.
    const Case cases[] = {
        {"a padded 8x8 JPEG", paddedJpeg(), true, true},
        {"a JPEG claiming 60000x60000", hugeJpeg(), false, true},
        {"a PNG", "\x89PNG\r\n\x1a\n" + std::string(2000, '\0'), false, true},
        {"fewer than 1024 bytes", paddedJpeg().substr(0, 1000), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = std::string("http://pictures/") + c.name;
        // Textures are cached under the URL, so one left from before could be returned without
        // decoding; removing it again afterwards leaves the shared cache as it was.
        engine::TextureCache::getInstance()->removeTextureForKey(url);
        api.appendToMemoryStruct(url, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(ProfilePictures::decode(url) != nullptr, c.decoded);
        std::vector<unsigned char> bytes;
        EXPECT_EQ(api.copyImageBytes(url, bytes), c.kept);
        engine::TextureCache::getInstance()->removeTextureForKey(url);
    }
    EXPECT_TRUE(log.contains("refused"));
}

TEST_F(LeaderBoardSceneTest, BackGoesToTheMainMenuAndLeavingClearsTheQueue)
{
    engine::Scene* menu = nullptr;
    // The factory stores the scene it makes in menu, so the test can tell that exactly this scene
    // ends up running.
    MainMenuRoute::setSceneFactory([&menu] { return menu = engine::Scene::create(); });
    LeaderBoardScene* board = open();
    // Pressed while the friends' scores are still loading, so leaving must close the loading
    // dialog as well.
    board->keyBackClicked();
    wait(1.f);
    EXPECT_EQ(director().getRunningScene(), menu);
    EXPECT_EQ(GameDialog::sGameDialog, nullptr);
    const std::vector<std::string> calls = activity.platformCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "logEventEnd viewLeaderBoard"), calls.end());
    // The factory refers to the local variable menu and must not stay registered after the test
    // returns.
    MainMenuRoute::setSceneFactory(nullptr);
}

} // namespace
