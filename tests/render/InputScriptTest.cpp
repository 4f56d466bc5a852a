/*
 * Checks how a text script of timed input becomes events, which text and files are turned down,
 * and how the errors read. A successful parse or loadFile fills the event list, a failed one
 * writes a message, and takeDue then hands out events up to a given time. Taking events uses them
 * up, so the order of the takeDue calls in a test matters.
 */
#include "desktop/InputScript.h"

#include "engine/core/KeyCode.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace desktop {
namespace {

using Kind = InputScript::Kind;

TEST(InputScriptTest, ReadsEventsAndHandsThemOutWhenDueInTimeOrder)
{
    InputScript script;
    std::string error;
    // The up at 0.60 stands before the down at 0.50, so the order checked below must come from the
    // times, not the lines. The comment line and the blank line yield nothing: 12 lines give 10
    // events.
    ASSERT_TRUE(script.parse("# a tap, then back\n"
                             "0.60 up 400 240\n"
                             "0.50 down 400 240\n"
                             "  0.55 move 410.5 250 2   # second finger\n"
                             "\n"
                             "1.00 key back\n"
                             "1.20 keydown UP\n"
                             "1.30 keyup f9\n"
                             "2 background\n"
                             "3 foreground\n"
                             "4 lose-context\n"
                             "9 quit\n",
                             error))
        << error;
    ASSERT_EQ(script.events().size(), 10u);

    EXPECT_TRUE(script.takeDue(0.49).empty());
    // The limit is inclusive: the event at 0.60 is already due at 0.6.
    auto due = script.takeDue(0.6);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].kind, Kind::eTouchDown);
    EXPECT_EQ(due[1].kind, Kind::eTouchMove);
    EXPECT_FLOAT_EQ(due[1].point.x, 410.5f);
    EXPECT_EQ(due[1].touchId, 2);
    EXPECT_EQ(due[2].kind, Kind::eTouchUp);
    EXPECT_TRUE(script.takeDue(0.6).empty()) << "each event is handed out once";

    due = script.takeDue(1.5);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].keyCode, engine::eKeyBack);
    EXPECT_EQ(due[1].kind, Kind::eKeyDown);
    EXPECT_EQ(due[1].keyCode, engine::eKeyUp);
    EXPECT_EQ(due[2].keyCode, engine::eKeyF9);
    due = script.takeDue(100.0);
    ASSERT_EQ(due.size(), 4u);
    EXPECT_EQ(due[3].kind, Kind::eQuit);
    EXPECT_TRUE(script.finished());
}

TEST(InputScriptTest, ABadLineRejectsTheScriptWithItsLineNumber)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The message is only a part of the error to look for. In the first row a good line precedes
    // the bad one, so "2: " shows that lines count from 1.
    const Case cases[] = {
        {"0.5 down 1 2\nsoon down 1 2\n", "2: "},
        {"-1 down 1 2\n", "1: "},
        {"nan quit\n", "1: "},
        {"0.5\n", "missing"},
        {"0.5 jump\n", "unknown event"},
        {"0.5 down 1\n", "X Y"},
        {"0.5 down 1 2 3 4\n", "X Y"},
        {"0.5 down 1 y\n", "X Y"},
        {"0.5 down 1 2 10\n", "finger"},
        {"0.5 down 1 2 1.5\n", "finger"},
        {"0.5 key\n", "key name"},
        {"0.5 key warp\n", "unknown key"},
        {"0.5 key f13\n", "unknown key"},
        {"0.5 quit now\n", "no arguments"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string first;
        // With one event in place, the size check below would see 0 if a failed parse emptied the
        // list, and 2 if it added the first row's good line.
        ASSERT_TRUE(script.parse("0 quit\n", first));
        std::string error;
        EXPECT_FALSE(script.parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(script.events().size(), 1u) << "a rejected script keeps the old events";
    }
}

// A directory used to read as an empty script, and a FIFO without a writer blocked for ever.
TEST(InputScriptTest, OnlyARegularFileIsAScript)
{
    std::string folder = (std::filesystem::temp_directory_path() / "hoplark-script-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so folder cannot be const and the paths
    // below must be built after this call.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string good = folder + "/good.txt";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // loadFile reads it.
    std::ofstream(good) << "0.5 quit\n";
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {"/nonexistent/script.txt", "cannot be read (No such file or directory)"},
        {folder, "is a directory, not a script"},
        {fifo, "is not a regular file"},
        {"/dev/null", "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.loadFile(c.path, error));
        EXPECT_EQ(error, c.path + ": " + c.message);
    }
    InputScript script;
    std::string error;
    EXPECT_TRUE(script.loadFile(good, error)) << error;
    EXPECT_EQ(script.events().size(), 1u);
    std::filesystem::remove_all(folder);
}

TEST(InputScriptTest, ErrorsShowNoRawControlBytes)
{
    // The literal with \x9b is split because a hex escape takes in every hex digit that follows,
    // here 3 and 1. Of the 100 letters in the last row the message shows 40, then three dots.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"0.5 \x1b]0;owned\x07\n", "unknown event \"\\x1b]0;owned\\x07\""},
        {"\x1b[2J quit\n", "\"\\x1b[2J\" is not a time"},
        {"0.5 key \x9b"
         "31m\n",
         "unknown key \"\\x9b31m\""},
        {"0.5 " + std::string(100, 'z') + "\n", "unknown event \"" + std::string(40, 'z') + "...\""},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(c.text, error));
        EXPECT_NE(error.find(c.shown), std::string::npos) << error;
        // Byte 0x9b is negative where char is signed and 155 where it is not, so one of the two
        // bounds rejects it either way.
        for (char byte : error)
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << "byte " << int(static_cast<unsigned char>(byte));
    }
}

TEST(InputScriptTest, KeyNames)
{
    EXPECT_EQ(InputScript::keyCodeFromName("a"), engine::eKeyA);
    EXPECT_EQ(InputScript::keyCodeFromName("Z"), engine::eKeyZ);
    EXPECT_EQ(InputScript::keyCodeFromName("7"), engine::eKey7);
    EXPECT_EQ(InputScript::keyCodeFromName("f1"), engine::eKeyF1);
    EXPECT_EQ(InputScript::keyCodeFromName("F12"), engine::eKeyF12);
    EXPECT_EQ(InputScript::keyCodeFromName("space"), engine::eKeySpace);
    EXPECT_EQ(InputScript::keyCodeFromName("menu"), engine::eKeyMenu);
    // 0 means no such key; function keys start at f1.
    EXPECT_EQ(InputScript::keyCodeFromName("f0"), 0);
    EXPECT_EQ(InputScript::keyCodeFromName("ab"), 0);
    EXPECT_EQ(InputScript::keyCodeFromName(""), 0);
}

} // namespace
} // namespace desktop
