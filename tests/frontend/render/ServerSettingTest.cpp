#include "desktop/activity/DesktopActivity.h"
#include "desktop/game/ActivitySetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// --server is a stored setting: given, it is kept for the next start; absent, the kept one is
// used; "off" keeps none.
TEST(ServerSettingTest, TheServerGivenIsKeptUntilAnotherOrOff)
{
    char folder[] = "/tmp/hoplark-server-setting-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    {
        DesktopActivity activity(folder);
        EXPECT_EQ(desktop::leaderboardServer(activity, ""), "");
        EXPECT_EQ(desktop::leaderboardServer(activity, "http://127.0.0.1:8080"), "http://127.0.0.1:8080");
    }
    {
        DesktopActivity activity(folder); // the next start
        EXPECT_EQ(desktop::leaderboardServer(activity, ""), "http://127.0.0.1:8080");
        EXPECT_EQ(desktop::leaderboardServer(activity, "https://scores.example"), "https://scores.example");
        EXPECT_EQ(desktop::leaderboardServer(activity, ""), "https://scores.example");
        EXPECT_EQ(desktop::leaderboardServer(activity, desktop::kNoServer), "");
        EXPECT_EQ(desktop::leaderboardServer(activity, ""), "");
    }
    EXPECT_EQ(std::system((std::string("rm -rf ") + folder).c_str()), 0);
}

} // namespace
