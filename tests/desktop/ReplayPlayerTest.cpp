/*
 * Checks the playing side of a replay: recorded inputs handed out when their frame comes, and
 * digests compared second by second. Both walk forward through the recording, so the order of the
 * calls matters, and each test begins with a new player.
 */
#include "desktop/ReplayPlayer.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

// Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value; a bad body
// is reported and the test goes on. The body must end with an end line.
ReplayPlayer playerOf(const std::string& body)
{
    ReplayFile file;
    std::string error;
    EXPECT_TRUE(file.parse(
        "hoplark-replay 1\nseed 1\nscreen run\nview 320x180\nstep 0.5\nday 2026-12-25\n" + body, error))
        << error;
    return ReplayPlayer(std::move(file));
}

TEST(ReplayPlayerTest, InputsComeOutAtTheirFramesInTheirOrder)
{
    ReplayPlayer player = playerOf("0 back\n2 key-down 65\n2 key-up 65\n5 menu\n9 end\n");
    ReplayEvent event;
    ASSERT_TRUE(player.nextDue(0, event));
    EXPECT_EQ(event.kind, ReplayEvent::Kind::eBack);
    EXPECT_FALSE(player.nextDue(1, event));
    // One call gives one event, so the caller asks again for the same frame until it gets false.
    ASSERT_TRUE(player.nextDue(2, event));
    EXPECT_EQ(event.kind, ReplayEvent::Kind::eKeyDown);
    ASSERT_TRUE(player.nextDue(2, event));
    EXPECT_EQ(event.kind, ReplayEvent::Kind::eKeyUp);
    // A frame skipped over still gets its inputs, late rather than never.
    ASSERT_TRUE(player.nextDue(7, event));
    EXPECT_EQ(event.kind, ReplayEvent::Kind::eMenu);
    EXPECT_FALSE(player.nextDue(100, event));
    EXPECT_EQ(player.endFrame(), 9);
}

TEST(ReplayPlayerTest, TheFirstDifferenceIsReportedWithItsFrameAndSecond)
{
    // The recording has second 1 at frame 2 and second 2 at frame 4. Offering second 2 first
    // therefore fails even with the right digest, because second 1 was passed over.
    const struct {
        long frame;
        long second;
        std::string digest;
        bool same;
        std::string message;
    } cases[] = {
        {2, 1, "00000000000000aa", true, ""},
        {2, 1, "00000000000000ab", false,
         "differs from the recording at frame 2 (second 1): recorded "
         "00000000000000aa, replayed 00000000000000ab"},
        {3, 1, "00000000000000aa", false, "second 1 ended at frame 3, in the recording at frame 2"},
        {4, 2, "00000000000000bb", false, "second 1 (frame 2) was not reached"},
        {2, 1, "none", false, "recorded 00000000000000aa, replayed none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digest + " at " + std::to_string(c.frame));
        ReplayPlayer player = playerOf("2 hash 1 00000000000000aa\n4 hash 2 00000000000000bb\n4 end\n");
        std::string error;
        EXPECT_EQ(player.check(c.frame, c.second, c.digest, error), c.same);
        if (!c.same) {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
    }
}

TEST(ReplayPlayerTest, AReplayThatStopsBeforeARecordedSecondHasNotMatched)
{
    ReplayPlayer player = playerOf("2 hash 1 00000000000000aa\n4 hash 2 00000000000000bb\n4 end\n");
    std::string error;
    ASSERT_TRUE(player.check(2, 1, "00000000000000aa", error)) << error;
    // Frame 3 lies between the two recorded seconds, so second 2 is still owed. Asking uses
    // nothing up: the check that follows can still meet it.
    EXPECT_FALSE(player.checkedAll(3, error));
    EXPECT_NE(error.find("stopped at frame 3 before second 2"), std::string::npos) << error;
    ASSERT_TRUE(player.check(4, 2, "00000000000000bb", error)) << error;
    EXPECT_TRUE(player.checkedAll(4, error));
}

} // namespace
} // namespace desktop
