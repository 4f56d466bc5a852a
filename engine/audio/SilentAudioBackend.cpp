/*
 * Imitates a sound back end without making a sound. Commands go through record(), which keeps them
 * only when recording is on, and then update the state that the queries read. Music is described
 * by a playing and a paused flag, which are not both true at once. Effects use two sets:
 * mLoopingEffects holds loops started and not yet stopped, and mPlayingEffects holds those of them
 * that are not paused.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cstdio>

namespace engine {

namespace {
std::string text(bool value)
{
    return value ? "true" : "false";
}
std::string text(unsigned int value)
{
    return std::to_string(value);
}
// Shortest form that reads back the same: "1", "0.4", "-0.25".
std::string text(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}
} // namespace

std::vector<SilentAudioBackend::Call> SilentAudioBackend::callsNamed(const std::string& name) const
{
    // The matches are copied in call order, so the result stays usable after clearCalls().
    std::vector<Call> found;
    for (const Call& call : mCalls) {
        if (call.name == name) found.push_back(call);
    }
    return found;
}

void SilentAudioBackend::record(const char* name, std::vector<std::string> args)
{
    if (mRecordCalls) mCalls.push_back({name, std::move(args)});
}

// ---------------------------------------------------------------- music

void SilentAudioBackend::preloadBackgroundMusic(const std::string& file)
{
    record("preloadBackgroundMusic", {file});
}

void SilentAudioBackend::playBackgroundMusic(const std::string& file, bool loop)
{
    record("playBackgroundMusic", {file, text(loop)});
    // A new track replaces a paused one completely; clearing the paused flag makes a later resume
    // do nothing.
    mMusic = file;
    mMusicPlaying = true;
    mMusicPaused = false;
}

void SilentAudioBackend::stopBackgroundMusic(bool releaseData)
{
    record("stopBackgroundMusic", {text(releaseData)});
    mMusicPlaying = false;
    mMusicPaused = false;
    // Without releaseData, getCurrentMusic() still names the track after the stop.
    if (releaseData) mMusic.clear();
}

void SilentAudioBackend::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic");
    // Only playing music can become paused. Pausing after a stop leaves the flag false, so a
    // resume cannot restart stopped music.
    if (mMusicPlaying) {
        mMusicPlaying = false;
        mMusicPaused = true;
    }
}

void SilentAudioBackend::resumeBackgroundMusic()
{
    record("resumeBackgroundMusic");
    if (mMusicPaused) {
        mMusicPlaying = true;
        mMusicPaused = false;
    }
}

void SilentAudioBackend::rewindBackgroundMusic()
{
    record("rewindBackgroundMusic");
}

void SilentAudioBackend::setBackgroundMusicVolume(float volume)
{
    record("setBackgroundMusicVolume", {text(volume)});
    mMusicVolume = volume;
}

// ---------------------------------------------------------------- effects

void SilentAudioBackend::preloadEffect(const std::string& file)
{
    record("preloadEffect", {file});
}

unsigned int SilentAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                            float gain)
{
    record("playEffect", {file, text(loop), text(pitch), text(pan), text(gain)});
    // One-shots use up ids too: a one-shot, a loop and a one-shot get 1, 2 and 3, and only 2
    // enters the sets.
    unsigned int id = mNextEffectId++;
    // A silent effect is over at once, unless it loops.
    if (loop) {
        mPlayingEffects.insert(id);
        mLoopingEffects.insert(id);
    }
    return id;
}

void SilentAudioBackend::stopEffect(unsigned int id)
{
    record("stopEffect", {text(id)});
    mPlayingEffects.erase(id);
    mLoopingEffects.erase(id);
}

void SilentAudioBackend::pauseEffect(unsigned int id)
{
    record("pauseEffect", {text(id)});
    // The id stays in mLoopingEffects, which is how resumeEffect knows that it may come back.
    mPlayingEffects.erase(id);
}

void SilentAudioBackend::resumeEffect(unsigned int id)
{
    record("resumeEffect", {text(id)});
    // Ids of stopped loops and of one-shots are not in this set, so resuming them changes nothing.
    if (mLoopingEffects.count(id)) mPlayingEffects.insert(id);
}

void SilentAudioBackend::pauseAllEffects()
{
    record("pauseAllEffects");
    mPlayingEffects.clear();
}

void SilentAudioBackend::resumeAllEffects()
{
    record("resumeAllEffects");
    // Copying the whole set also resumes loops that were paused one by one.
    mPlayingEffects = mLoopingEffects;
}

void SilentAudioBackend::stopAllEffects()
{
    record("stopAllEffects");
    mPlayingEffects.clear();
    mLoopingEffects.clear();
}

void SilentAudioBackend::unloadEffect(const std::string& file)
{
    record("unloadEffect", {file});
}

void SilentAudioBackend::setEffectsVolume(float volume)
{
    record("setEffectsVolume", {text(volume)});
    mEffectsVolume = volume;
}

void SilentAudioBackend::end()
{
    // The recorded calls, the volumes and the id counter survive, so ids are not handed out again
    // after an end.
    record("end");
    mMusicPlaying = false;
    mMusicPaused = false;
    mMusic.clear();
    mPlayingEffects.clear();
    mLoopingEffects.clear();
}

} // namespace engine
