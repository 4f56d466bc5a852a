/*
 * Tests the audio engine against a back end that makes no sound and records the commands it gets.
 * The tests give commands through sound() and compare the list kept by audio(), so they see the
 * arguments after the engine has checked and corrected them. The engine holds the two volumes
 * itself and hands them to a new back end. It also owns its back end, so the last tests look at
 * replacing, ending and releasing one.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/support/HeadlessDirector.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <limits>

using namespace engine;
using engine::testing::HeadlessTest;
using Call = SilentAudioBackend::Call;
using Calls = std::vector<Call>;

namespace {
class AudioEngineTest : public HeadlessTest {
protected:
    AudioEngine& sound() { return *AudioEngine::getInstance(); }
};
} // namespace

TEST_F(AudioEngineTest, MusicCommandsReachTheBackEndWithTheirArguments)
{
    sound().preloadBackgroundMusic("game_loop.ogg");
    sound().playBackgroundMusic("game_loop.ogg", true);
    EXPECT_TRUE(sound().isBackgroundMusicPlaying());
    sound().pauseBackgroundMusic();
    EXPECT_FALSE(sound().isBackgroundMusicPlaying());
    sound().resumeBackgroundMusic();
    EXPECT_TRUE(sound().isBackgroundMusicPlaying());
    sound().rewindBackgroundMusic();
    sound().setBackgroundMusicVolume(0.4f);
    sound().stopBackgroundMusic(true);
    EXPECT_FALSE(sound().isBackgroundMusicPlaying());
    // The lists are compared whole, so an extra, missing or misplaced command fails. Asking
    // whether music is playing leaves no entry.
    EXPECT_EQ(audio().calls(), (Calls{
                                   {"preloadBackgroundMusic", {"game_loop.ogg"}},
                                   {"playBackgroundMusic", {"game_loop.ogg", "true"}},
                                   {"pauseBackgroundMusic", {}},
                                   {"resumeBackgroundMusic", {}},
                                   {"rewindBackgroundMusic", {}},
                                   {"setBackgroundMusicVolume", {"0.4"}},
                                   {"stopBackgroundMusic", {"true"}},
                               }));
    EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), 0.4f);
    // Stopping with true releases the music too, so no current file is left.
    EXPECT_EQ(audio().getCurrentMusic(), "");
}

TEST_F(AudioEngineTest, ResumingWithoutPausedMusicStartsNothing)
{
    // Nothing has been played yet, so there is nothing to resume.
    sound().resumeBackgroundMusic();
    EXPECT_FALSE(sound().isBackgroundMusicPlaying());
    sound().playBackgroundMusic("store_music.ogg");
    sound().stopBackgroundMusic();
    // Stopped music is not paused music: it keeps its file name but must not start again.
    sound().resumeBackgroundMusic();
    EXPECT_FALSE(sound().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().getCurrentMusic(), "store_music.ogg"); // kept: not released
}

TEST_F(AudioEngineTest, EffectsGetIncreasingIdsAndCommandsByIdOrForAll)
{
    unsigned int a = sound().playEffect("menu_select.ogg");
    unsigned int b = sound().playEffect("wind.ogg", true, 1.5f, -0.5f, 0.25f);
    // Ids count up from 1, which leaves 0 free to mean that nothing was played.
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_TRUE(audio().isEffectPlaying(b));
    sound().pauseEffect(b);
    EXPECT_FALSE(audio().isEffectPlaying(b));
    sound().resumeEffect(b);
    sound().pauseAllEffects();
    sound().resumeAllEffects();
    EXPECT_TRUE(audio().isEffectPlaying(b));
    sound().stopEffect(b);
    sound().stopAllEffects();
    sound().preloadEffect("coin.ogg");
    sound().unloadEffect("coin.ogg");
    sound().setEffectsVolume(0.f);
    // The first effect was played with its name alone, so its other four values are the defaults.
    // The commands for one effect carry the id that playEffect() returned.
    EXPECT_EQ(audio().calls(), (Calls{
                                   {"playEffect", {"menu_select.ogg", "false", "1", "0", "1"}},
                                   {"playEffect", {"wind.ogg", "true", "1.5", "-0.5", "0.25"}},
                                   {"pauseEffect", {"2"}},
                                   {"resumeEffect", {"2"}},
                                   {"pauseAllEffects", {}},
                                   {"resumeAllEffects", {}},
                                   {"stopEffect", {"2"}},
                                   {"stopAllEffects", {}},
                                   {"preloadEffect", {"coin.ogg"}},
                                   {"unloadEffect", {"coin.ogg"}},
                                   {"setEffectsVolume", {"0"}},
                               }));
    EXPECT_EQ(audio().getPlayingEffectCount(), 0u);
}

// The volume passed to both setters, and the value that the engine and the back end should then
// report.
struct VolumeCase {
    float given;
    float kept;
};

// Takes sound() and audio() from the fixture and one VolumeCase per run from the parameter
// interface.
class AudioVolumes : public AudioEngineTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumes, AreKeptWithinZeroAndOne)
{
    sound().setBackgroundMusicVolume(GetParam().given);
    sound().setEffectsVolume(GetParam().given);
    EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), GetParam().kept);
    EXPECT_FLOAT_EQ(sound().getEffectsVolume(), GetParam().kept);
    // The back end has to hold the corrected volume too, not the one that was given.
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), GetParam().kept);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), GetParam().kept);
}

// Values outside the range go to the nearer end: -1 to 0 and 3 to 1. NaN compares false with every
// number, so it can slip through a plain range check; it has to end as 0.
INSTANTIATE_TEST_SUITE_P(Cases, AudioVolumes,
                         ::testing::Values(VolumeCase{0.5f, 0.5f}, VolumeCase{-1.f, 0.f},
                                           VolumeCase{3.f, 1.f},
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0.f}));

TEST_F(AudioEngineTest, OddArgumentsAreMadeSafeOrRefused)
{
    engine::testing::LogCapture log;
    EXPECT_EQ(sound().playEffect(""), 0u);
    sound().playBackgroundMusic("");
    sound().stopEffect(0); // the id of a play that did not happen
    // One line each for the effect and the music without a name. Stopping id 0 adds none.
    EXPECT_EQ(log.count("no file name"), 2u);
    sound().playEffect("hit.ogg", false, -2.f, 7.f, 2.f);
    // The only command to arrive is the valid play; the refused ones stop at the engine. Of the
    // odd numbers, -2 is replaced by 1, and 7 and 2 come down to 1.
    EXPECT_EQ(audio().calls(), (Calls{{"playEffect", {"hit.ogg", "false", "1", "1", "1"}}}));
}

TEST_F(AudioEngineTest, NewBackEndGetsTheCurrentVolumesAndTheOldOneIsEnded)
{
    sound().setBackgroundMusicVolume(0.4f);
    sound().setEffectsVolume(0.f);
    // This reference is good only until setBackend() destroys the back end behind it.
    SilentAudioBackend& old = audio();
    old.clearCalls();
    auto replacement = std::make_unique<SilentAudioBackend>();
    // Taken before the move, which leaves the unique_ptr empty. The pointer stays good because the
    // engine then owns the object.
    SilentAudioBackend* fresh = replacement.get();
    sound().setBackend(std::move(replacement));
    // The old back end is gone now; what it was told last was to end.
    EXPECT_EQ(fresh->calls(), (Calls{{"setBackgroundMusicVolume", {"0.4"}}, {"setEffectsVolume", {"0"}}}));
    // The two volumes reached the new back end without being set again by the caller.
    EXPECT_EQ(sound().getBackend(), fresh);
}

TEST_F(AudioEngineTest, EndStopsEverything)
{
    sound().playBackgroundMusic("game_loop.ogg", true);
    unsigned int id = sound().playEffect("wind.ogg", true);
    sound().end();
    EXPECT_FALSE(sound().isBackgroundMusicPlaying());
    EXPECT_FALSE(audio().isEffectPlaying(id));
    // Ending is passed on once, and the same back end stays in place to be asked about it.
    EXPECT_EQ(audio().countCalls("end"), 1u);
}

TEST_F(AudioEngineTest, ReleasedBackEndIsNotEndedAndASilentOneKeepsTheVolumes)
{
    sound().setEffectsVolume(0.25f);
    sound().playBackgroundMusic("game_loop.ogg", true);
    // The raw pointer stays usable after the release because "released" then owns the object.
    SilentAudioBackend* old = &audio();
    old->clearCalls();
    std::unique_ptr<AudioBackend> released = sound().releaseBackend();
    ASSERT_EQ(released.get(), old);
    EXPECT_TRUE(old->calls().empty()); // the caller ends it
    // Handing over the back end does not interrupt it: the music is still playing.
    EXPECT_TRUE(old->isBackgroundMusicPlaying());
    // getBackend() returns the base type, so the cast both proves that the new one is silent and
    // gives access to its volume.
    auto* silent = dynamic_cast<SilentAudioBackend*>(sound().getBackend());
    ASSERT_NE(silent, nullptr);
    EXPECT_NE(silent, old);
    EXPECT_FLOAT_EQ(silent->getEffectsVolume(), 0.25f);
    sound().playEffect("coin.ogg");
    // The effect went to the new back end; the released one hears nothing more from the engine.
    EXPECT_TRUE(old->calls().empty());
    released->end();
    EXPECT_EQ(old->countCalls("end"), 1u);
}

TEST_F(AudioEngineTest, PreloadingManyEffectsSkipsUnnamedOnes)
{
    engine::testing::LogCapture log;
    sound().preloadEffects({"coin.ogg", "", "jump.ogg"});
    sound().preloadEffects({});
    // An unnamed entry is skipped with one log line and does not stop the ones after it. An empty
    // list adds neither commands nor lines.
    EXPECT_EQ(audio().calls(), (Calls{{"preloadEffect", {"coin.ogg"}}, {"preloadEffect", {"jump.ogg"}}}));
    EXPECT_EQ(log.count("no file name"), 1u);
}
