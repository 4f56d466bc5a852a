/*
 * Checks that a leaderboard server address also becomes the root of the profile picture URLs, and
 * that clearing the server leaves that root as it was.
 */
#include "Classes/kit/OnlineEndpoints.h"
#include "Classes/kit/Utils.h"

#include <gtest/gtest.h>

namespace {

TEST(OnlineEndpointsTest, TheLeaderboardServerAlsoServesThePictures)
{
    const std::string defaultRoot = OnlineEndpoints::getPictureEndpointRoot();
    EXPECT_EQ("https://graph.facebook.com/", defaultRoot);
    EXPECT_EQ("", OnlineEndpoints::getLeaderboardServer());

    OnlineEndpoints::setLeaderboardServer("http://127.0.0.1:8080/");
    // The server address loses its trailing slash, while the picture root keeps one.
    EXPECT_EQ("http://127.0.0.1:8080", OnlineEndpoints::getLeaderboardServer());
    EXPECT_EQ("http://127.0.0.1:8080/17/picture?type=normal", Utils::getFacebookProfilePictureUrl("17"));

    // No server keeps the pictures where they were.
    OnlineEndpoints::setLeaderboardServer("");
    EXPECT_EQ("http://127.0.0.1:8080/", OnlineEndpoints::getPictureEndpointRoot());
    // These setters change state shared by the whole process, so the default is put back.
    OnlineEndpoints::setPictureEndpointRoot(defaultRoot);
    EXPECT_EQ("https://graph.facebook.com/17/picture?type=normal", Utils::getFacebookProfilePictureUrl("17"));
}

} // namespace
