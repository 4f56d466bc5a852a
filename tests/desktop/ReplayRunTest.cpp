#include "desktop/ReplayFile.h"
#include "desktop/activity/SqliteKeyValueStore.h"
#include "engine/core/KeyCode.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

// The real program records a minute of the runner played by a script (jumps, slides, the
// boost, and R to start again after each death), then replays the recording headless: every
// second's state digest must match, a changed input must not, and broken files are refused.
// The recording starts from a store where the boost is upgraded (it lasts longer), which the
// replay must take from the recording, not from the player's store.

namespace desktop {
namespace {

struct Outcome {
    int exitCode = -1;
    std::string errors; // what the program wrote to standard error
};

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The boost's upgrade level as the game stores it.
constexpr const char* kBoostUpgradeKey = "item_16";

std::map<std::string, std::string> storedValues(const std::string& folder)
{
    SqliteKeyValueStore store;
    std::map<std::string, std::string> values;
    if (store.open(folder + "/store.sqlite")) store.readAll(values);
    store.close();
    return values;
}

void storeValue(const std::string& folder, const std::string& key, const std::string& value)
{
    SqliteKeyValueStore store;
    ASSERT_TRUE(store.open(folder + "/store.sqlite"));
    ASSERT_TRUE(store.set(key, value));
    store.close();
}

// A temporary folder and the program run in it.
class ReplayProgramTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sFolder = new std::string(std::filesystem::temp_directory_path() / "hoplark-replay-run-XXXXXX");
        if (!mkdtemp(sFolder->data())) sFolder->clear();
    }
    static void TearDownTestSuite()
    {
        if (!sFolder->empty()) std::filesystem::remove_all(*sFolder);
        delete sFolder;
    }
    void SetUp() override { ASSERT_FALSE(sFolder->empty()) << "no temporary folder"; }

    // The program with `args` on the offscreen driver, in a fresh data folder of its own.
    static Outcome run(const std::string& args)
    {
        static int runs = 0;
        const std::string data = *sFolder + "/data-" + std::to_string(++runs);
        std::filesystem::create_directory(data);
        const std::string errors = *sFolder + "/stderr.txt";
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" HOPLARK_PROGRAM
                                    "' --data-dir " +
                                    data + " " + args + " >/dev/null 2>" + errors;
        const int status = std::system(command.c_str());
        Outcome outcome;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.errors = readAll(errors);
        return outcome;
    }

    static std::string* sFolder;
};

std::string* ReplayProgramTest::sFolder = nullptr;

using ReplayErrorsTest = ReplayProgramTest;

// One recording of a minute of the runner, made once for the tests that replay it.
class ReplayRunTest : public ReplayProgramTest {
protected:
    static void SetUpTestSuite()
    {
        ReplayProgramTest::SetUpTestSuite();
        if (sFolder->empty()) return;
        const std::string player = *sFolder + "/player";
        std::filesystem::create_directory(player);
        storeValue(player, kBoostUpgradeKey, "3");
        sRecording = new Outcome(
            run("--data-dir " + player +
                " --headless --size 320x180 --start run --seed 2 --frames 3600 --script " +
                std::string(HOPLARK_TEST_DATA) + "/desktop/replay-run.script --record " + recordingPath()));
    }
    static void TearDownTestSuite()
    {
        delete sRecording;
        sRecording = nullptr;
        ReplayProgramTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        ReplayProgramTest::SetUp();
        ASSERT_NE(sRecording, nullptr);
        if (sRecording->exitCode != 0 && sRecording->errors.find("GL") != std::string::npos)
            GTEST_SKIP() << "no GL context on this machine: " << sRecording->errors;
        ASSERT_EQ(sRecording->exitCode, 0) << sRecording->errors;
    }

    static std::string recordingPath() { return *sFolder + "/run.replay"; }

    static Outcome* sRecording;
};

Outcome* ReplayRunTest::sRecording = nullptr;

TEST_F(ReplayRunTest, AMinuteOfTheRunnerReplaysToTheRecordedStateEverySecond)
{
    ReplayFile recorded;
    std::string error;
    ASSERT_TRUE(recorded.load(recordingPath(), error)) << error;
    EXPECT_EQ(recorded.header.seed, 2);
    EXPECT_EQ(recorded.header.screen, "run");
    EXPECT_EQ(recorded.header.width, 320);
    EXPECT_EQ(recorded.endFrame, 3600);
    EXPECT_EQ(recorded.header.stored[kBoostUpgradeKey], "3");
    ASSERT_EQ(recorded.checks.size(), 60u);

    // The inputs as the engine had them: up, down, E and R by their engine codes.
    std::set<int> keys;
    for (const ReplayEvent& event : recorded.events)
        if (event.kind == ReplayEvent::Kind::eKeyDown) keys.insert(event.keyCode);
    EXPECT_EQ(keys, (std::set<int>{engine::eKeyE, engine::eKeyR, engine::eKeyUp, engine::eKeyDown}));

    // The run moves (a digest of its own almost every second), the cow dies (the score screen
    // holds the state still for a few seconds) and R starts a new run that moves again.
    std::set<std::string> digests;
    bool held = false, movedAfterHold = false;
    for (std::size_t i = 0; i < recorded.checks.size(); ++i) {
        digests.insert(recorded.checks[i].digest);
        if (i == 0) continue;
        const bool same = recorded.checks[i].digest == recorded.checks[i - 1].digest;
        if (same) held = true;
        if (!same && held) movedAfterHold = true;
    }
    EXPECT_GT(digests.size(), 35u);
    EXPECT_TRUE(held) << "the cow never died";
    EXPECT_TRUE(movedAfterHold) << "no new run after a death";

    // Replayed over a player's folder whose boost is no longer upgraded: the replay takes the
    // recording's values and leaves the player's own as they were.
    const std::string player = *sFolder + "/player";
    storeValue(player, kBoostUpgradeKey, "0");
    const std::map<std::string, std::string> before = storedValues(player);
    const Outcome replay = run("--headless --data-dir " + player + " --replay " + recordingPath());
    EXPECT_EQ(replay.exitCode, 0) << replay.errors;
    EXPECT_EQ(replay.errors.find("Replay"), std::string::npos) << replay.errors;
    EXPECT_EQ(storedValues(player), before) << "the replay changed the player's progress";
}

TEST_F(ReplayRunTest, WithoutTheRecordedStoredValuesTheReplayGoesAnotherWay)
{
    // The boost upgrade is what the run began with: a replay from defaults boosts for less
    // time and leaves the recording.
    std::string text = readAll(recordingPath());
    const std::string line = std::string("store ") + kBoostUpgradeKey + " =3\n";
    const std::size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos);
    text.erase(at, line.size());
    const std::string unstored = *sFolder + "/unstored.replay";
    writeAll(unstored, text);

    const Outcome replay = run("--headless --replay " + unstored);
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_NE(replay.errors.find("Replay: the state differs from the recording"), std::string::npos)
        << replay.errors;
}

TEST_F(ReplayRunTest, AChangedInputIsCaughtAtTheFirstSecondThatDiffers)
{
    // The first jump, a few frames later: the cow leaves the ground later, so the state at the
    // end of the first second differs.
    std::string text = readAll(recordingPath());
    const std::size_t jump = text.find(" key-down " + std::to_string(engine::eKeyUp) + "\n");
    ASSERT_NE(jump, std::string::npos);
    const std::size_t lineStart = text.rfind('\n', jump) + 1;
    const long frame = std::stol(text.substr(lineStart, jump - lineStart));
    ASSERT_LT(frame + 5, 60) << "the first jump should come in the first second";
    text.replace(lineStart, jump - lineStart, std::to_string(frame + 5));
    const std::string changed = *sFolder + "/changed.replay";
    writeAll(changed, text);

    const Outcome replay = run("--headless --replay " + changed);
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_NE(replay.errors.find("Replay: the state differs from the recording at frame 60 (second 1)"),
              std::string::npos)
        << replay.errors;
}

// The program's first screens: the splash builds and drops a run, then the flappy game, whose
// layers the digest walks too.
TEST_F(ReplayErrorsTest, StartUpAndTheFlappyGameReplayToTheRecordedState)
{
    const std::string recording = *sFolder + "/flappy.replay";
    const Outcome recorded =
        run("--headless --size 320x180 --seed 5 --frames 900 --script " + std::string(HOPLARK_TEST_DATA) +
            "/desktop/replay-flappy.script --record " + recording);
    if (recorded.exitCode != 0 && recorded.errors.find("GL") != std::string::npos)
        GTEST_SKIP() << "no GL context on this machine: " << recorded.errors;
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(file.load(recording, error)) << error;
    ASSERT_EQ(file.checks.size(), 15u);
    EXPECT_NE(file.checks[5].digest, "none") << "no flappy game five seconds in";

    const Outcome replay = run("--headless --replay " + recording);
    EXPECT_EQ(replay.exitCode, 0) << replay.errors;
}

// Without a recording of its own: these end before any run.
TEST_F(ReplayErrorsTest, ABrokenFileOrAnUnwritableRecordingEndsWithAClearLine)
{
    const std::string text = "hoplark-replay 1\nseed 2\nscreen run\nview 320x180\nstep 0.016666666666666666\n"
                             "day 2026-12-25\n30 key-down 258\n48 key-up 258\n60 hash 1 0123456789abcdef\n";
    const std::string truncated = *sFolder + "/truncated.replay";
    // A recording whose program was killed: no end line.
    writeAll(truncated, text);
    const std::string binary = *sFolder + "/binary.replay";
    writeAll(binary, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const struct {
        std::string args;
        int exitCode;
        std::string message;
    } cases[] = {
        {"--headless --replay " + truncated, 2, "without its \"end\" line (cut short?)"},
        {"--headless --replay " + binary, 2, "line 1: not a replay"},
        {"--headless --replay " + *sFolder + "/missing.replay", 2, "missing.replay: cannot be read"},
        {"--headless --frames 5 --record " + *sFolder + "/no/such/folder/run.replay", 1, "Recording: "},
        {"--headless --replay " + truncated + " --record " + *sFolder + "/x.replay", 2,
         "--record and --replay cannot be used together"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
    }
}

} // namespace
} // namespace desktop
