/*
 * Checks the player that turns effect names into files and holds back an effect asked for again
 * too soon. A player gets its time from a function, here one that reads the fixture's clock, so a
 * test sets the time, asks for a play and looks at the returned id and at the calls the silent
 * audio recorded. An id of -1 means that nothing was played. Further tests cover the shared
 * player, which runs on real time, and the sound setting, which works through the effects volume
 * alone.
 */
#include "Classes/kit/SoundPlayer.h"

#include "engine/audio/AudioEngine.h"
#include "tests/progress/RecordingActivity.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

using engine::TimeOfDay;
using engine::testing::HeadlessTest;
using engine::testing::LogCapture;

namespace {

// Players on a clock the test sets; plays go to the fixture's silent audio.
class SoundPlayerTest : public HeadlessTest {
protected:
    // The function keeps a pointer to the fixture and reads the clock at each call, so a time set
    // after the player was made still counts. The player must not outlive the fixture.
    SoundPlayer makePlayer()
    {
        return SoundPlayer([this](TimeOfDay& now) {
            // The time is written even when the clock is said to have failed. A player that
            // ignored the returned flag would see a plausible time and hold sounds back.
            now = mNow;
            return mClockWorks;
        });
    }

    void setTime(long seconds, long microseconds)
    {
        mNow.seconds = seconds;
        mNow.microseconds = microseconds;
    }
    // Seconds after an arbitrary start, to the microsecond.
    void setTime(double seconds)
    {
        const long whole = static_cast<long>(seconds);
        // The added half rounds to the nearest microsecond, as a fraction like 0.9 may come out
        // slightly low after the subtraction. The large start keeps every time set this way far
        // from zero, the time stored for a play without a clock.
        setTime(1700000000 + whole, static_cast<long>((seconds - static_cast<double>(whole)) * 1e6 + 0.5));
    }
    void setClockWorks(bool works) { mClockWorks = works; }

    // The files the audio was asked to play, in order.
    std::vector<std::string> playedFiles()
    {
        std::vector<std::string> files;
        for (const auto& call : audio().callsNamed("playEffect"))
            files.push_back(call.args.at(0));
        return files;
    }

private:
    TimeOfDay mNow;
    bool mClockWorks = true;
};

// One call to the player: its arguments, the moment in seconds, and whether the sound should be
// heard.
struct Request {
    const char* name;
    float minInterval;
    double time;
    bool plays;
};

} // namespace

TEST_F(SoundPlayerTest, EachNameWaitsItsMinimumIntervalSinceItsLastAcceptedPlay)
{
    // The interval is measured from the last accepted play of the same name, and the request's own
    // interval is the one that counts. Swoosh plays at 0 and, asked with 0.05, at 0.1; asked with
    // 0.2 at 0.2 it is refused, as only 0.1 s have passed. In the borrowing case 10.9 to 11.05 is
    // one second less 850000 microseconds, or 0.15 s, which is too short, while 11.11 gives 0.21
    // s.
    const struct {
        const char* what;
        std::vector<Request> requests;
    } cases[] = {
        {"a click twice within 0.2 s plays once",
         {{"menu_select.wav", 0.2f, 0.0, true}, {"menu_select.wav", 0.2f, 0.1, false}}},
        {"exactly the interval later plays again",
         {{"coin.wav", 0.2f, 0.0, true}, {"coin.wav", 0.2f, 0.2, true}, {"coin.wav", 0.2f, 0.399, false}}},
        {"a held-back play does not restart the interval",
         {{"coin.wav", 0.2f, 0.0, true},
          {"coin.wav", 0.2f, 0.15, false},
          {"coin.wav", 0.2f, 0.25, true},
          {"coin.wav", 0.2f, 0.3, false}}},
        {"swooshes of the run may come every 0.05 s",
         {{"swoosh.wav", 0.05f, 0.0, true},
          {"swoosh.wav", 0.05f, 0.04, false},
          {"swoosh.wav", 0.05f, 0.05, true},
          {"swoosh.wav", 0.05f, 0.1, true}}},
        {"wing beats every 0.05 s beside the farmer's swoosh every 0.2 s",
         {{"wings.wav", 0.05f, 0.0, true},
          {"wings.wav", 0.05f, 0.06, true},
          {"wings.wav", 0.05f, 0.08, false},
          {"swoosh.wav", 0.2f, 0.08, true},
          {"swoosh.wav", 0.2f, 0.2, false}}},
        {"different effects in the same frame both play",
         {{"coin.wav", 0.2f, 0.0, true},
          {"daily_word.wav", 0.2f, 0.0, true},
          {"coin.wav", 0.2f, 0.0, false}}},
        {"each request brings its own interval",
         {{"swoosh.wav", 0.2f, 0.0, true},
          {"swoosh.wav", 0.05f, 0.1, true},
          {"swoosh.wav", 0.2f, 0.2, false}}},
        {"the seconds borrow from the microseconds",
         {{"cow_hit.wav", 0.2f, 10.9, true},
          {"cow_hit.wav", 0.2f, 11.05, false},
          {"cow_hit.wav", 0.2f, 11.11, true}}},
        {"names are told apart as spelled", {{"coin.wav", 0.2f, 0.0, true}, {"Coin.wav", 0.2f, 0.0, true}}},
    };
    for (const auto& c : cases) {
        // A new player for each case, so that no play of an earlier case holds back a name used
        // again.
        SoundPlayer player = makePlayer();
        for (const Request& r : c.requests) {
            setTime(r.time);
            // Cleared before each request, so the count below is 1 or 0 for this request alone.
            audio().clearCalls();
            const int id = player.playEffect(r.name, r.minInterval);
            EXPECT_EQ(id != -1, r.plays) << c.what << ": " << r.name << " at " << r.time;
            EXPECT_EQ(audio().countCalls("playEffect"), r.plays ? 1u : 0u) << c.what << ": " << r.name;
        }
    }
}

TEST_F(SoundPlayerTest, PlaysTheOggFileWithTheLoopFlagAndReturnsItsId)
{
    SoundPlayer player = makePlayer();
    setTime(0.0);
    const int coin = player.playEffect("coin.wav", 0.2f);
    // Asked for at the same moment as the coin; the names differ, so neither holds the other back.
    const int plane = player.playEffect("plane.wav", 0.2f, true);
    ASSERT_EQ(audio().countCalls("playEffect"), 2u);
    const auto calls = audio().callsNamed("playEffect");
    EXPECT_EQ(calls[0].args.at(0), "coin.ogg");
    EXPECT_EQ(calls[0].args.at(1), "false");
    EXPECT_EQ(calls[1].args.at(0), "plane.ogg");
    EXPECT_EQ(calls[1].args.at(1), "true");
    EXPECT_GT(coin, 0);
    EXPECT_GT(plane, 0);
    // The ids must differ, or stopping the plane could stop the coin instead.
    EXPECT_NE(coin, plane);
    EXPECT_TRUE(audio().isEffectPlaying(static_cast<unsigned int>(plane)));

    // The looping plane is stopped by its id.
    engine::AudioEngine::getInstance()->stopEffect(static_cast<unsigned int>(plane));
    EXPECT_FALSE(audio().isEffectPlaying(static_cast<unsigned int>(plane)));
}

TEST(SoundPlayerFileNameTest, TheLastThreeCharactersBecomeOgg)
{
    // The last three characters are replaced whatever they are, even without a dot: "wav" becomes
    // "ogg". Names of fewer than three characters give an empty string. The last two cases sit on
    // either side of the limit: a name of exactly kMaxEffectNameLength characters is accepted, and
    // one character more is refused.
    const struct {
        std::string name;
        std::string file;
    } cases[] = {
        {"coin.wav", "coin.ogg"},
        {"farmer_dont_dare_cow.wav", "farmer_dont_dare_cow.ogg"},
        {"sub/dir/boom.wav", "sub/dir/boom.ogg"},
        {"odd.mp3", "odd.ogg"},
        {"wav", "ogg"},
        {"ab", ""},
        {"", ""},
        {std::string(SoundPlayer::kMaxEffectNameLength - 4, 'x') + ".wav",
         std::string(SoundPlayer::kMaxEffectNameLength - 4, 'x') + ".ogg"},
        {std::string(SoundPlayer::kMaxEffectNameLength - 3, 'x') + ".wav", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundPlayer::effectFileName(c.name), c.file) << '"' << c.name << '"';
}

TEST_F(SoundPlayerTest, ANameThatCannotNameAFileIsRefusedWithALogLine)
{
    SoundPlayer player = makePlayer();
    LogCapture log;
    EXPECT_EQ(player.playEffect("ab", 0.2f), -1);
    // 600 has to stay above kMaxEffectNameLength for this name to be refused.
    EXPECT_EQ(player.playEffect(std::string(600, 'y'), 0.2f), -1);
    EXPECT_EQ(audio().countCalls("playEffect"), 0u);
    EXPECT_EQ(log.count("SoundPlayer: cannot play the effect"), 2u);
}

TEST_F(SoundPlayerTest, AFailedClockNeverHoldsASoundBack)
{
    SoundPlayer player = makePlayer();
    setClockWorks(false);
    setTime(0.0);
    EXPECT_NE(player.playEffect("coin.wav", 0.2f), -1); // first play: stored as time zero
    EXPECT_NE(player.playEffect("coin.wav", 0.2f), -1); // known name, still no time
    setClockWorks(true);
    EXPECT_NE(player.playEffect("coin.wav", 0.2f), -1); // long after time zero
    EXPECT_EQ(player.playEffect("coin.wav", 0.2f), -1); // the same moment again
    // The time has not moved since the refused play, so only the failed clock can let this one
    // through.
    setClockWorks(false);
    EXPECT_NE(player.playEffect("coin.wav", 0.2f), -1);
    // Four of the five requests reached the audio; the one repeated at the same moment did not.
    EXPECT_EQ(playedFiles(), (std::vector<std::string>(4, "coin.ogg")));
}

TEST_F(SoundPlayerTest, AClockSetBackDoesNotSilenceAnEffect)
{
    SoundPlayer player = makePlayer();
    setTime(3600.0);
    EXPECT_NE(player.playEffect("coin.wav", 0.2f), -1);
    setTime(0.0); // an hour back
    // The time since the last play is now -3600 s. Compared plainly with 0.2 it would keep the
    // coin silent for an hour, so a negative difference has to count as time enough.
    EXPECT_NE(player.playEffect("coin.wav", 0.2f), -1);
    setTime(0.1); // the interval runs from the new time
    EXPECT_EQ(player.playEffect("coin.wav", 0.2f), -1);
    setTime(0.2);
    EXPECT_NE(player.playEffect("coin.wav", 0.2f), -1);
}

TEST_F(SoundPlayerTest, TheSharedPlayerIsOneInstanceOnTheWallClock)
{
    // This player lives on after the test and remembers its plays, which is why the name below
    // must not be used elsewhere.
    SoundPlayer* shared = SoundPlayer::sharedSoundPlayer();
    EXPECT_EQ(shared, SoundPlayer::sharedSoundPlayer());
    // A name no other test uses: the first play goes ahead, the one right after is held back.
    EXPECT_NE(shared->playEffect("shared_player_probe.wav", 60.f), -1);
    // With an interval of 60 s the second call falls inside it even on a slow machine.
    EXPECT_EQ(shared->playEffect("shared_player_probe.wav", 60.f), -1);
    EXPECT_EQ(playedFiles(), (std::vector<std::string>{"shared_player_probe.ogg"}));
}

TEST_F(SoundPlayerTest, TheSoundSettingSetsTheEffectsVolume)
{
    SoundPlayer::applySoundsOn(false);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.f);
    // The volume mutes; the player still hands effects to the audio.
    SoundPlayer player = makePlayer();
    EXPECT_NE(player.playEffect("coin.wav", 0.2f), -1);
    SoundPlayer::applySoundsOn(true);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.f);
}

TEST_F(SoundPlayerTest, TheStoredSoundSettingMutesTheEffectsAtStartUp)
{
    RecordingActivity activity;
    const struct {
        const char* stored; // null: never written
        // Only a stored "false" mutes. No value and an unreadable one both leave the sounds on.
        float volume;
    } cases[] = {{"false", 0.f}, {"true", 1.f}, {nullptr, 1.f}, {"false", 0.f}, {"garbled", 1.f}};
    // The garbled case comes after a muted one, so its volume of 1 has to be set and cannot be
    // left over from the case before.
    for (const auto& c : cases) {
        if (c.stored) {
            activity.values["soundsOn"] = c.stored;
        } else {
            // Without this the value stored by the case before would still be read.
            activity.values.erase("soundsOn");
        }
        SoundPlayer::applyStoredSoundSetting();
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.volume) << (c.stored ? c.stored : "(nothing stored)");
    }
    // Only the effects: the music keeps its volume.
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 1.f);
}
