/*
 * Checks the application object from launch through background and foreground changes, along with
 * language selection, the animation interval and the clock helper. A test subclass writes its hook
 * calls into the fixture's journal, and notification observers write into the same one, so a
 * single list shows the order of hooks and events. The application is a local variable in the
 * tests, which ties the shared instance to that scope.
 */
#include "engine/platform/Application.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/TimeOfDay.h"
#include "tests/support/HeadlessDirector.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::HeadlessTest;

namespace {

using Journal = std::vector<std::string>;

class TestApp : public Application {
public:
    explicit TestApp(Journal* journal, bool launches = true) : mJournal(journal), mLaunches(launches) {}
    bool applicationDidFinishLaunching() override
    {
        mJournal->push_back("launch");
        return mLaunches;
    }
    void applicationDidEnterBackground() override { mJournal->push_back("background"); }
    void applicationWillEnterForeground() override { mJournal->push_back("foreground"); }

private:
    // Borrowed, so the journal must outlive the application; the fixture's member does, as the
    // application is local to the test body.
    Journal* mJournal;
    // Decides the result of run: true leads to 0, false to 1.
    bool mLaunches;
};

class ApplicationTest : public HeadlessTest {
protected:
    Journal journal;
};

} // namespace

TEST_F(ApplicationTest, IsTheSharedApplicationWhileItLives)
{
    EXPECT_EQ(Application::sharedApplication(), nullptr);
    {
        TestApp app(&journal);
        EXPECT_EQ(Application::sharedApplication(), &app);
    }
    EXPECT_EQ(Application::sharedApplication(), nullptr);
}

TEST_F(ApplicationTest, RunCallsTheLaunchHook)
{
    TestApp good(&journal);
    EXPECT_EQ(good.run(), 0);
    EXPECT_EQ(journal, (Journal{"launch"}));
}

TEST_F(ApplicationTest, FailedLaunchMakesRunFail)
{
    TestApp bad(&journal, false);
    EXPECT_EQ(bad.run(), 1);
}

TEST_F(ApplicationTest, BackgroundRunsTheHookThenPostsTheEventOnce)
{
    TestApp app(&journal);
    director().getNotificationCenter()->addObserver(
        this, [this](Ref*) { journal.push_back("posted"); }, kEventComeToBackground);
    // This observer must stay silent: "wrong" is absent from the expected list even though the
    // application returns to the foreground below.
    director().getNotificationCenter()->addObserver(
        &journal, [this](Ref*) { journal.push_back("wrong"); }, kEventComeToForeground);
    app.enterForeground(); // not in the background: nothing to do
    app.enterBackground();
    app.enterBackground(); // already there
    EXPECT_TRUE(app.isInBackground());
    app.enterForeground();
    // Four calls leave three entries. The first foreground call and the second background call add
    // nothing, and the hook's "background" comes before the observer's "posted".
    EXPECT_EQ(journal, (Journal{"background", "posted", "foreground"}));
}

struct LanguageCase {
    const char* code;
    LanguageType language;
};

class LanguageCodes : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageCodes, MapToLanguages)
{
    EXPECT_EQ(Application::languageFromCode(GetParam().code), GetParam().language) << GetParam().code;
}

// The codes vary in region separator, encoding suffix and letter case, none of which may change
// the language found. Codes without a language of their own, such as "C" and "xx", give English.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageCodes,
    ::testing::Values(LanguageCase{"en", eLanguageEnglish}, LanguageCase{"de_AT.UTF-8", eLanguageGerman},
                      LanguageCase{"pt-BR", eLanguagePortuguese}, LanguageCase{"SL", eLanguageSlovenian},
                      LanguageCase{"zh_CN", eLanguageChinese}, LanguageCase{"C", eLanguageEnglish},
                      LanguageCase{"", eLanguageEnglish}, LanguageCase{"xx", eLanguageEnglish},
                      LanguageCase{"hr", eLanguageCroatian}));

TEST_F(ApplicationTest, LanguageFromTheHostBeforeTheEnvironment)
{
    TestApp app(&journal);
    const char* saved = std::getenv("LC_ALL");
    // The text is copied before setenv, which may invalidate the pointer from getenv. Afterwards
    // the pointer only tells whether the variable was set.
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(app.getCurrentLanguage(), eLanguageFrench);
    // LC_ALL still says French here, so getting Italian proves that the host's code takes
    // precedence.
    app.setLanguageCode("it");
    EXPECT_EQ(app.getCurrentLanguage(), eLanguageItalian);
    if (saved) {
        setenv("LC_ALL", keep.c_str(), 1);
    } else {
        // A variable that was absent must be absent again, as one set to nothing is not the same
        // to later readers.
        unsetenv("LC_ALL");
    }
}

TEST_F(ApplicationTest, AnimationIntervalGoesToTheDirector)
{
    TestApp app(&journal);
    app.setAnimationInterval(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
}

TEST(TimeOfDayTest, HasMicrosecondsAndMovesForward)
{
    TimeOfDay first = getTimeOfDay();
    EXPECT_GT(first.seconds, 1600000000L); // after 2020
    EXPECT_GE(first.microseconds, 0L);
    // Microseconds are the part within the current second, so they stay below one million.
    EXPECT_LT(first.microseconds, 1000000L);
    TimeOfDay later = getTimeOfDay();
    // Equality is allowed because both readings can fall within the same microsecond.
    EXPECT_GE(later.toSeconds(), first.toSeconds());
}
