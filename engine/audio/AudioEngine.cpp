/*
 * Checks the arguments of sound calls and forwards them to the one installed back end. The
 * constructor, setBackend and releaseBackend each leave mBackend non-null, falling back on a
 * silent one that records nothing, so the other methods call through it without a check. The
 * volumes are kept here as well, so that a newly installed back end can be given the current ones.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float clampVolume(float volume)
{
    // NaN has to be caught first: comparisons with it are false, so std::clamp would hand it back
    // unchanged. Infinity is left to the clamp and becomes 1.
    if (std::isnan(volume)) return 0.f;
    return std::clamp(volume, 0.f, 1.f);
}

bool namesAFile(const std::string& file, const char* call)
{
    if (!file.empty()) return true;
    logWarning("AudioEngine::%s: no file name", call);
    return false;
}
} // namespace

AudioEngine* AudioEngine::getInstance()
{
    static AudioEngine* engine = new AudioEngine();
    return engine;
}

AudioEngine::AudioEngine() : mBackend(std::make_unique<SilentAudioBackend>(false)) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // The old back end is ended while it still exists; the assignment below then destroys it. The
    // volumes come last because the new one has not seen earlier volume calls.
    if (mBackend) mBackend->end();
    mBackend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>(false);
    mBackend->setBackgroundMusicVolume(mMusicVolume);
    mBackend->setEffectsVolume(mEffectsVolume);
}

std::unique_ptr<AudioBackend> AudioEngine::releaseBackend()
{
    // Moved out without end(), so music or effects may still be running when the caller receives
    // it.
    std::unique_ptr<AudioBackend> released = std::move(mBackend);
    mBackend = std::make_unique<SilentAudioBackend>(false);
    mBackend->setBackgroundMusicVolume(mMusicVolume);
    mBackend->setEffectsVolume(mEffectsVolume);
    return released;
}

// ---------------------------------------------------------------- music

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    if (namesAFile(file, "preloadBackgroundMusic")) mBackend->preloadBackgroundMusic(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    if (namesAFile(file, "playBackgroundMusic")) mBackend->playBackgroundMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    mBackend->stopBackgroundMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic()
{
    mBackend->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    mBackend->resumeBackgroundMusic();
}

void AudioEngine::rewindBackgroundMusic()
{
    mBackend->rewindBackgroundMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return mBackend->isBackgroundMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    // The clamped value is what gets stored and sent, so 1.5 reads back as 1.
    mMusicVolume = clampVolume(volume);
    mBackend->setBackgroundMusicVolume(mMusicVolume);
}

// ---------------------------------------------------------------- effects

void AudioEngine::preloadEffect(const std::string& file)
{
    if (namesAFile(file, "preloadEffect")) mBackend->preloadEffect(file);
}

void AudioEngine::preloadEffects(const std::vector<std::string>& files)
{
    // Empty names are dropped with a warning each. The rest go on in their given order as one
    // batch, which lets a back end decode them together.
    std::vector<std::string> named;
    named.reserve(files.size());
    for (const std::string& file : files)
        if (namesAFile(file, "preloadEffects")) named.push_back(file);
    if (!named.empty()) mBackend->preloadEffects(named);
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    if (!namesAFile(file, "playEffect")) return 0;
    // A zero, negative or non-finite pitch falls back to 1, and a non-finite pan to the centre. A
    // finite pan is clamped instead, so 3 becomes 1.
    pitch = std::isfinite(pitch) && pitch > 0.f ? pitch : 1.f;
    pan = std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f;
    return mBackend->playEffect(file, loop, pitch, pan, clampVolume(gain));
}

void AudioEngine::stopEffect(unsigned int id)
{
    // 0 is what playEffect returns when nothing played, so callers can pass its result here
    // unchecked.
    if (id != 0) mBackend->stopEffect(id);
}

void AudioEngine::pauseEffect(unsigned int id)
{
    if (id != 0) mBackend->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned int id)
{
    if (id != 0) mBackend->resumeEffect(id);
}

void AudioEngine::pauseAllEffects()
{
    mBackend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects()
{
    mBackend->resumeAllEffects();
}

void AudioEngine::stopAllEffects()
{
    mBackend->stopAllEffects();
}

void AudioEngine::unloadEffect(const std::string& file)
{
    if (namesAFile(file, "unloadEffect")) mBackend->unloadEffect(file);
}

void AudioEngine::setEffectsVolume(float volume)
{
    mEffectsVolume = clampVolume(volume);
    mBackend->setEffectsVolume(mEffectsVolume);
}

void AudioEngine::end()
{
    // The back end stays installed, so later calls still reach it.
    mBackend->end();
}

} // namespace engine
