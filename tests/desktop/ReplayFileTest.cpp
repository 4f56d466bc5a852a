/*
 * Checks the replay text format from both sides: what the writing functions produce must parse
 * back to equal values, and a damaged text must be refused with a message that helps to find the
 * fault. A replay is a header, optional stored values, then events and checks in frame order,
 * closed by an end line. parse() works on text already in memory, while load() takes a path and
 * turns away unsuitable files first.
 */
#include "desktop/ReplayFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace desktop {
namespace {

using Kind = ReplayEvent::Kind;

const char* const kHeader =
    "hoplark-replay 1\nseed 42\nscreen run\nview 1280x720\nstep 0.016666666666666666\n"
    "day 2026-12-25\n";

// Arguments left out stay zero, as most kinds use only some of the fields.
ReplayEvent event(long frame, Kind kind, int id = 0, float x = 0.f, float y = 0.f, int code = 0)
{
    ReplayEvent e;
    e.frame = frame;
    e.kind = kind;
    e.touchId = id;
    e.x = x;
    e.y = y;
    e.keyCode = code;
    return e;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSameBitForBit)
{
    ReplayFile::Header header;
    header.seed = 1798230207;
    header.screen = "run-review";
    header.width = 1024;
    header.height = 768;
    // Has no exact binary or short decimal form, so it comes back equal only if enough digits are
    // written.
    header.step = 1.0 / 60.0;
    header.day = "2027-01-31";
    // Values and keys that a plain line could not carry: a line break, a percent sign, an equals
    // sign, an empty value, spaces in a key, and bytes outside printable ASCII.
    header.stored = {{"coinsBalance", "1014"},
                     {"sentence", "Sheep remember the faces\nof their friends = 100%"},
                     {"empty", ""},
                     {"key with spaces", "caf\xc3\xa9 \x01"}};
    // Several events share a frame, so their order has to survive as well. The coordinates include
    // a negative, a very small and a long fraction, to show up any rounding in the text.
    const std::vector<ReplayEvent> events = {
        event(0, Kind::eTouchDown, 3, 400.123456f, -0.1f),
        event(0, Kind::eTouchMove, 3, 1e-7f, 719.99994f),
        event(2, Kind::eTouchUp, 3, 401.f, 240.f),
        event(2, Kind::eTouchCancel, 1, 5.f, 6.f),
        event(3, Kind::eTouchCancelAll),
        event(5, Kind::eKeyDown, 0, 0.f, 0.f, 258),
        event(7, Kind::eKeyUp, 0, 0.f, 0.f, 258),
        event(9, Kind::eBack),
        event(9, Kind::eMenu),
        event(50, Kind::eBackground),
        event(51, Kind::eForeground),
    };
    std::string text = ReplayFile::headerText(header);
    for (const ReplayEvent& e : events)
        text += ReplayFile::eventLine(e);
    // Given as frame, second and digest. The checks come after the events because frames may not
    // go backwards: 60 follows 51, and the end at 130 follows 120.
    text += ReplayFile::checkLine({60, 1, "0123456789abcdef"});
    text += ReplayFile::checkLine({120, 2, "none"});
    text += ReplayFile::endLine(130);

    ReplayFile file;
    std::string error;
    ASSERT_TRUE(file.parse(text, error)) << error << "\n" << text;
    EXPECT_EQ(file.header.seed, header.seed);
    EXPECT_EQ(file.header.screen, header.screen);
    EXPECT_EQ(file.header.width, 1024);
    EXPECT_EQ(file.header.height, 768);
    EXPECT_EQ(file.header.step, header.step) << "the step must come back exactly";
    EXPECT_EQ(file.header.day, header.day);
    EXPECT_EQ(file.header.stored, header.stored);
    // Must stop the test on a mismatch, or the loop below could read past the end of the parsed
    // list.
    ASSERT_EQ(file.events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(file.events[i].frame, events[i].frame);
        EXPECT_EQ(file.events[i].kind, events[i].kind);
        EXPECT_EQ(file.events[i].touchId, events[i].touchId);
        // Compared exactly and not within a tolerance, because a replayed touch has to land on the
        // very same point.
        EXPECT_EQ(file.events[i].x, events[i].x);
        EXPECT_EQ(file.events[i].y, events[i].y);
        EXPECT_EQ(file.events[i].keyCode, events[i].keyCode);
    }
    ASSERT_EQ(file.checks.size(), 2u);
    EXPECT_EQ(file.checks[0].frame, 60);
    EXPECT_EQ(file.checks[0].digest, "0123456789abcdef");
    EXPECT_EQ(file.checks[1].second, 2);
    EXPECT_EQ(file.checks[1].digest, "none");
    EXPECT_EQ(file.endFrame, 130);
}

TEST(ReplayFileTest, ABrokenOrCutShortFileIsRefusedWithItsLine)
{
    const std::string header = kHeader;
    // Over 300 characters, well past the 200 allowed for an ordinary line. Stored values have
    // their own, much larger limit.
    const std::string longLine = "5 touch-down 0 1 " + std::string(300, '1') + "\n";
    // Many texts stop right after their bad line, and the message is still about that line and not
    // about the missing rest, so parsing ends at the first fault. The last case fills the value
    // alone up to the limit, and the 13 characters of "store coins =" in front of it take the line
    // over.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "not a replay"},
        {"#!/bin/sh\nrm -rf /\n", "line 2: not a replay"},
        {"hoplark-replay 2\n", "replay format 2"},
        {"hoplark-replay 1\nseed 42\nscreen run\n1 end\n", "where the header wants seed"},
        {"hoplark-replay 1\nseed 42 43\n", "the header wants KEY VALUE"},
        {"hoplark-replay 1\nseed 42\nseed 43\n", "once each"},
        {"hoplark-replay 1\nseed 42\nscreen run\nview 1280x720\nstep 0\nday 2026-12-25\n1 end\n", "bad step"},
        {"hoplark-replay 1\nseed -1\n", "bad seed"},
        {"hoplark-replay 1\nseed 1\nscreen ../../etc\n", "bad screen name"},
        {"hoplark-replay 1\nseed 1\nscreen run\nview 99999x720\n", "bad view"},
        {"hoplark-replay 1\nseed 1\nscreen run\nview 80x72\nstep 0.01\nday 2026-13-01\n", "bad day"},
        {"hoplark-replay 1\nseed 1\n", "the header ends early"},
        {header + "5 key-down 258\n", "without its \"end\" line"},
        {header + "5 key-down 258\n5 end\n6 key-up 258\n", "line 9: \"6 key-up 258\" after the end line"},
        {header + "5 key-down 258\n4 key-up 258\n", "line 8: frame 4 comes after frame 5"},
        {header + "5 jump\n", "unknown event \"jump\""},
        {header + "5 touch-down 0 1\n", "touch-down wants ID X Y"},
        {header + "5 touch-down 0 nan 1\n", "touch-down wants ID X Y"},
        {header + "5 touch-down 0 1e30 1\n", "touch-down wants ID X Y"},
        {header + "5 touch-down 99999 1 1\n", "touch-down wants ID X Y"},
        {header + "5 key-down 0\n", "key code"},
        {header + "5 back 1\n", "back takes no arguments"},
        {header + "60 hash 1 xyz\n", "hash wants SECOND DIGEST"},
        {header + "60 hash 2 0123456789abcdef\n120 hash 2 0123456789abcdef\n", "checked twice"},
        {header + "x key-down 258\n", "is not a frame number"},
        {header + longLine + "9 end\n", "line 7: longer than 200 characters"},
        {header + "store coins 5\n", "store wants KEY =VALUE"},
        {header + "store coins =%4\n", "store wants KEY =VALUE"},
        {header + "store coins =a b\n", "store wants KEY =VALUE"},
        {header + "store coins =5\nstore coins =6\n", "line 8: \"coins\" stored twice"},
        {header + "5 back\nstore coins =5\n", "stored values belong before the first frame"},
        {header + "store coins =" + std::string(ReplayFile::kMaxStoredLineLength, '1') + "\n",
         "longer than 1048576 characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ReplayFile file;
        // A value no text here contains, so that a refused parse which wrote to the object would
        // show.
        file.endFrame = 77;
        std::string error;
        EXPECT_FALSE(file.parse(c.text, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(file.endFrame, 77) << "nothing of a refused file is kept";
    }
}

TEST(ReplayFileTest, AFileFarLargerThanARecordingIsRefusedUnread)
{
    // mkstemp fills in the name in place, so the array has to be writable.
    char path[] = "/tmp/hoplark-replay-big-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // A sparse file: the size is refused before anything is read.
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(ReplayFile::kMaxFileBytes) + 1), 0);
    // Only the file's size is needed from here on; load() opens it by its path.
    close(fd);
    ReplayFile file;
    std::string error;
    EXPECT_FALSE(file.load(path, error));
    EXPECT_NE(error.find("larger than 32 MB"), std::string::npos) << error;
    EXPECT_FALSE(file.load("/nonexistent/replay.txt", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    // A directory has a message of its own, apart from that for a path that cannot be read.
    EXPECT_FALSE(file.load("/tmp", error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
    std::remove(path);
}

} // namespace
} // namespace desktop
