/*
 * Tests which log lines reach the console and which reach an installed capture. Each test writes
 * one line per level, or a failed assertion, while gtest holds back stderr, and then compares the
 * exact text.
 */
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Sets the console level for one test and puts the default back.
class ConsoleLevel {
public:
    // The old level is saved in the initialiser, before the body changes it.
    explicit ConsoleLevel(LogLevel level) : mSaved(consoleLogLevel()) { setConsoleLogLevel(level); }
    ~ConsoleLevel() { setConsoleLogLevel(mSaved); }

private:
    LogLevel mSaved;
};

// One line per level, from least to most severe; the numbers show that arguments are formatted.
void logOneOfEach()
{
    logDebug("debug %d", 1);
    log("info %d", 2);
    logWarning("warning %d", 3);
    logError("error %d", 4);
}

TEST(LogTest, ConsoleShowsOnlyWarningsAndErrorsByDefault)
{
    // The expected text depends on the default, so a level left behind by another test stops this
    // one here.
    ASSERT_EQ(consoleLogLevel(), LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    logOneOfEach();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning 3\nerror 4\n");
}

TEST(LogTest, VerboseConsoleShowsEveryLine)
{
    ConsoleLevel verbose(LogLevel::Debug);
    ::testing::internal::CaptureStderr();
    logOneOfEach();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "debug 1\ninfo 2\nwarning 3\nerror 4\n");
}

TEST(LogTest, SinkReceivesEveryLineWhateverTheConsoleLevel)
{
    ConsoleLevel quietest(LogLevel::Error);
    engine::testing::LogCapture capture;
    ::testing::internal::CaptureStderr();
    logOneOfEach();
    // The level would let the error through, yet nothing appears: while the capture is in place,
    // it takes the lines instead of the console.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"debug 1", "info 2", "warning 3", "error 4"}));
}

TEST(LogTest, FailedAssertionIsAnError)
{
    ::testing::internal::CaptureStderr();
    // The false condition is only logged, so the test carries on to read the message.
    ENGINE_ASSERT(1 + 1 == 3, "arithmetic");
    std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("arithmetic function:"), std::string::npos) << console;
    EXPECT_NE(console.find("Assert error"), std::string::npos) << console;
}

} // namespace
