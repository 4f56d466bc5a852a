/*
 * Tests SdlAudioBackend with files on disk and SDL_mixer itself, by default on SDL's dummy driver,
 * which needs no hardware. The fixture writes two tones and a file that is no sound into a
 * temporary folder, makes it the only search path and opens the backend; the tests then play by
 * file name. An effect is followed by the id playEffect returns, where 0 means nothing plays, and
 * channelOf turns an id into a mixer channel, or -1 once the play is over. The last test uses a
 * backend that was never opened.
 */
#include "desktop/SdlAudioBackend.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace desktop {
namespace {

// A mono 16-bit WAV of a tone, `seconds` long.
void writeTone(const std::string& path, double seconds)
{
    const int rate = 22050;
    // Fractions of a sample are cut: 0.05 s at 22050 gives 1102 samples, 3 s gives 66150.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i)
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
    // The bytes go out in the host's order, which is what WAV expects on a little-endian machine.
    auto u32 = [](std::ofstream& f, std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes up to its own end: 4 for WAVE, 24 for the fmt chunk and
    // 8 for the data header make 36, plus two bytes a sample, so 132336 for the 3 s tone.
    u32(f, 36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(f, 16);
    // Format 1 is plain PCM and the next 1 the channel count; the byte rate below is then 22050 *
    // 2 = 44100.
    u16(f, 1);
    u16(f, 1);
    u32(f, rate);
    u32(f, rate * 2);
    u16(f, 2);
    u16(f, 16);
    f.write("data", 4);
    u32(f, samples * 2);
    f.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(samples * 2));
}

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The 0 keeps a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        char folder[] = "/tmp/hoplark-audio-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        mFolder = folder;
        writeTone(mFolder + "/long.wav", 3.0);
        writeTone(mFolder + "/short.wav", 0.05);
        std::ofstream(mFolder + "/broken.ogg") << "not a sound at all";
        // FileUtils is one shared object, so its paths are kept here for TearDown to put back.
        mSavedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({mFolder});
        if (!audio.open()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp skipped, so end() must cope with a backend that failed to
        // open.
        audio.end();
        engine::FileUtils::getInstance().setSearchPaths(mSavedPaths);
        for (const char* name : {"long.wav", "short.wav", "broken.ogg"})
            std::remove((mFolder + "/" + name).c_str());
        std::remove(mFolder.c_str());
    }
    // Waits (up to two seconds) until the condition holds.
    template <class Condition> bool eventually(Condition condition)
    {
        // The condition is tested before each sleep, so one that holds already costs no wait.
        for (int i = 0; i < 200 && !condition(); ++i)
            SDL_Delay(10);
        return condition();
    }

    SdlAudioBackend audio;
    std::string mFolder;
    std::vector<std::string> mSavedPaths;
};

TEST_F(SdlAudioBackendTest, MusicLoopsPausesResumesAndStops)
{
    audio.playBackgroundMusic("short.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    SDL_Delay(200); // several lengths of the track
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "looping music keeps playing";
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("short.wav", false);
    EXPECT_TRUE(eventually([&] { return !audio.isBackgroundMusicPlaying(); })) << "played once, it ends";
}

TEST_F(SdlAudioBackendTest, EffectIdsNameOnePlayEach)
{
    unsigned int first = audio.playEffect("long.wav", false, 1.f, 0.f, 1.f);
    unsigned int second = audio.playEffect("long.wav", false, 1.f, -1.f, 0.5f);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    int firstChannel = audio.channelOf(first);
    int secondChannel = audio.channelOf(second);
    ASSERT_GE(firstChannel, 0);
    ASSERT_GE(secondChannel, 0);
    // The last argument of the second play, 0.5, halves its channel's volume; the -1 passed to
    // Mix_Volume only reads it.
    EXPECT_EQ(Mix_Volume(secondChannel, -1), MIX_MAX_VOLUME / 2);

    audio.stopEffect(first);
    EXPECT_EQ(audio.channelOf(first), -1);
    EXPECT_GE(audio.channelOf(second), 0) << "stopping one play leaves the other";

    // A play that ended names nothing, even when its channel plays something new.
    unsigned int brief = audio.playEffect("short.wav", false, 1.f, 0.f, 1.f);
    // Once brief has ended, its channel is free for next. An id that were just a channel number
    // could then stop the wrong play.
    ASSERT_TRUE(eventually([&] { return audio.channelOf(brief) < 0; }));
    unsigned int next = audio.playEffect("long.wav", false, 1.f, 0.f, 1.f);
    audio.stopEffect(brief);
    EXPECT_GE(audio.channelOf(next), 0);
}

TEST_F(SdlAudioBackendTest, PauseAllResumeAllAndVolumes)
{
    // This one loops, so it is still playing at the later checks however slow the machine is.
    unsigned int a = audio.playEffect("long.wav", true, 1.f, 0.f, 1.f);
    unsigned int b = audio.playEffect("long.wav", false, 1.f, 0.f, 1.f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    audio.pauseAllEffects();
    EXPECT_EQ(Mix_Paused(audio.channelOf(a)), 1);
    EXPECT_EQ(Mix_Paused(audio.channelOf(b)), 1);
    audio.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(audio.channelOf(a)), 0);

    audio.setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_Volume(audio.channelOf(a), -1), 64);
    audio.setEffectsVolume(7.f); // clamped
    EXPECT_EQ(Mix_Volume(audio.channelOf(a), -1), MIX_MAX_VOLUME);
    audio.setBackgroundMusicVolume(-1.f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);

    audio.unloadEffect("long.wav"); // stops what plays it first
    EXPECT_EQ(audio.channelOf(a), -1);
    EXPECT_EQ(audio.channelOf(b), -1);
}

// The player's levels scale what the game sets, on what plays now and what plays later; a
// game volume of 0 (its toggle off) stays silent at any level.
TEST_F(SdlAudioBackendTest, LevelsScaleTheGameVolumes)
{
    struct Case {
        float gameVolume;
        float level;
        int mixerVolume;
    };
    // The mixer volume is game volume * level * 128: 0.5 * 0.5 gives 32. A level of 3 counts as 1,
    // hence 128 in the last case.
    const Case cases[] = {{1.f, 1.f, 128}, {1.f, 0.5f, 64}, {0.5f, 0.5f, 32},
                          {0.f, 1.f, 0},   {1.f, 0.f, 0},   {1.f, 3.f, 128}};
    unsigned int playing = audio.playEffect("long.wav", true, 1.f, 0.f, 1.f);
    ASSERT_NE(playing, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameVolume) + " at level " + std::to_string(c.level));
        audio.setLevels(c.level, c.level);
        audio.setBackgroundMusicVolume(c.gameVolume);
        audio.setEffectsVolume(c.gameVolume);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerVolume);
        EXPECT_EQ(Mix_Volume(audio.channelOf(playing), -1), c.mixerVolume);
        // A new play must start at the scaled volume without another call to set it.
        unsigned int later = audio.playEffect("short.wav", false, 1.f, 0.f, 1.f);
        ASSERT_NE(later, 0u);
        EXPECT_EQ(Mix_Volume(audio.channelOf(later), -1), c.mixerVolume);
    }
    audio.setBackgroundMusicVolume(1.f);
    audio.setLevels(0.25f, 1.f); // a level set after the game's volume acts at once
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
}

TEST_F(SdlAudioBackendTest, MissingAndBrokenFilesPlayNothing)
{
    EXPECT_EQ(audio.playEffect("nothing.ogg", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(audio.playEffect("broken.ogg", false, 1.f, 0.f, 1.f), 0u);
    audio.playBackgroundMusic("broken.ogg", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Ids that name no play, 0 among them, must be ignored, as callers may hold one whose play
    // failed or ended.
    audio.stopEffect(12345); // an id never handed out
    audio.pauseEffect(0);
}

// Preloaded effects are decoded beside the caller; the first play takes them from there, or
// decodes one still waiting its turn, and fails as an unloaded one would.
TEST_F(SdlAudioBackendTest, PreloadedEffectsPlayLikeLoadedOnes)
{
    audio.preloadEffects({"long.wav", "short.wav", "broken.ogg", "nothing.ogg", "long.wav"});
    struct Case {
        const char* file;
        bool plays;
    };
    // The plays come in another order than the preload list, so one may ask for a sound the
    // decoder has not reached.
    for (const Case& c : {Case{"short.wav", true}, Case{"long.wav", true}, Case{"broken.ogg", false},
                          Case{"nothing.ogg", false}, Case{"long.wav", true}}) {
        SCOPED_TRACE(c.file);
        unsigned int id = audio.playEffect(c.file, false, 1.f, 0.f, 1.f);
        EXPECT_EQ(id != 0u, c.plays);
        // For the failed plays this passes id 0, which stops nothing.
        audio.stopEffect(id);
    }
}

TEST_F(SdlAudioBackendTest, EffectsUnloadedOrEndedWhilePreloadingAreLetGo)
{
    audio.preloadEffects({"long.wav", "short.wav"});
    // The decoder may not have finished long.wav yet, so unloading has to deal with a sound at any
    // stage.
    audio.unloadEffect("long.wav");
    EXPECT_NE(audio.playEffect("long.wav", false, 1.f, 0.f, 1.f), 0u) << "loaded again at its play";
    audio.preloadEffects({"short.wav", "long.wav"});
    audio.end(); // the decoder's effects are freed with the rest (the sanitizer build sees leaks)
    EXPECT_EQ(audio.playEffect("short.wav", false, 1.f, 0.f, 1.f), 0u);
    ASSERT_TRUE(audio.open());
    audio.preloadEffects({"short.wav"});
    EXPECT_NE(audio.playEffect("short.wav", false, 1.f, 0.f, 1.f), 0u) << "preloads again after reopening";
}

TEST(SdlAudioBackendClosedTest, EveryCallIsSafeWithoutADevice)
{
    SdlAudioBackend audio; // never opened
    EXPECT_EQ(audio.playEffect("x.wav", false, 1.f, 0.f, 1.f), 0u);
    audio.playBackgroundMusic("x.ogg", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.pauseAllEffects();
    audio.setEffectsVolume(0.3f);
    // There is nothing to close here, and the destructor still runs after it.
    audio.end();
}

} // namespace
} // namespace desktop
