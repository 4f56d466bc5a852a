/*
 * Plays one music track and overlapping effects through SDL_mixer. Play requests go through
 * loadMusic and loadEffect, which return null while the device is closed, so such a request ends
 * without a sound. mMusic and the chunks in mEffects are owned here and freed before the device
 * closes. An effect id leads to its channel through mChannelIds, and a channel's volume is the
 * product of its gain, the game's volume and the player's level.
 */
#include "desktop/SdlAudioBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {
int mixerVolume(float volume)
{
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64. The clamp also keeps negative values out, which
    // SDL_mixer would take as a question for the current volume.
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}
} // namespace

SdlAudioBackend::~SdlAudioBackend()
{
    // In a destructor this virtual call resolves to this class's own end, which returns at once if
    // it has already run.
    end();
}

bool SdlAudioBackend::open()
{
    if (mOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::logWarning("Audio: no audio system (%s)", SDL_GetError());
        return false;
    }
    mSubsystemStarted = true;
    Mix_Init(MIX_INIT_OGG);
    // A failure here undoes the steps above, so a later open starts from the beginning.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        engine::logWarning("Audio: no audio device (%s)", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mSubsystemStarted = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    mOpen = true;
    // A volume set while the device was closed was only stored, so it is applied now. Effects need
    // no such step, as playEffect sets its channel's volume.
    Mix_VolumeMusic(mixerVolume(heardMusicVolume()));
    return true;
}

void SdlAudioBackend::end()
{
    if (!mOpen) return;
    // The order matters: the decoder stops first, channels and music are halted before their data
    // is freed, and the chunks are freed while the mixer is still open.
    mDecoder.stop();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (mMusic) Mix_FreeMusic(mMusic);
    mMusic = nullptr;
    mMusicFile.clear();
    for (auto& entry : mEffects)
        Mix_FreeChunk(entry.second);
    mEffects.clear();
    // Ids from before the close then match no channel if the device is opened again; mNextId keeps
    // counting.
    std::fill(mChannelIds.begin(), mChannelIds.end(), 0u);
    Mix_CloseAudio();
    Mix_Quit();
    if (mSubsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mSubsystemStarted = false;
    mOpen = false;
}

// ---------------------------------------------------------------- music

Mix_Music* SdlAudioBackend::loadMusic(const std::string& file)
{
    if (!mOpen) return nullptr;
    if (mMusic && mMusicFile == file) return mMusic;
    std::string path = engine::FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        engine::logWarning("Audio: music %s not found", file.c_str());
        return nullptr;
    }
    // The new track is loaded before the old one is released, so a missing or unreadable file
    // leaves the current music playing.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        engine::logWarning("Audio: music %s cannot be played (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    // There is room for one track only, so preloading a different file also stops the music that
    // is playing.
    if (mMusic) {
        Mix_HaltMusic();
        Mix_FreeMusic(mMusic);
    }
    mMusic = music;
    mMusicFile = file;
    return mMusic;
}

void SdlAudioBackend::preloadBackgroundMusic(const std::string& file)
{
    loadMusic(file);
}

void SdlAudioBackend::playBackgroundMusic(const std::string& file, bool loop)
{
    Mix_Music* music = loadMusic(file);
    if (!music) return;
    // For music the count is the number of plays, so 1 plays it once; Mix_PlayChannel counts
    // repeats instead, where 0 means once.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0)
        engine::logWarning("Audio: music %s did not start (%s)", file.c_str(), Mix_GetError());
}

void SdlAudioBackend::stopBackgroundMusic(bool releaseData)
{
    if (!mOpen) return;
    Mix_HaltMusic();
    // When the data is kept, playing the same file again skips the load.
    if (releaseData && mMusic) {
        Mix_FreeMusic(mMusic);
        mMusic = nullptr;
        mMusicFile.clear();
    }
}

void SdlAudioBackend::pauseBackgroundMusic()
{
    if (mOpen) Mix_PauseMusic();
}

void SdlAudioBackend::resumeBackgroundMusic()
{
    if (mOpen) Mix_ResumeMusic();
}

void SdlAudioBackend::rewindBackgroundMusic()
{
    if (mOpen && Mix_PlayingMusic()) Mix_RewindMusic();
}

bool SdlAudioBackend::isBackgroundMusicPlaying() const
{
    // Mix_PlayingMusic stays true while the music is paused, hence the separate test.
    return mOpen && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioBackend::setBackgroundMusicVolume(float volume)
{
    mMusicVolume = std::clamp(volume, 0.f, 1.f);
    if (mOpen) Mix_VolumeMusic(mixerVolume(heardMusicVolume()));
}

// ---------------------------------------------------------------- effects

Mix_Chunk* SdlAudioBackend::loadEffect(const std::string& file)
{
    if (!mOpen) return nullptr;
    auto it = mEffects.find(file);
    if (it != mEffects.end()) return it->second;
    if (mDecoder.has(file)) {
        Mix_Chunk* preloaded = mDecoder.take(file); // null: logged by the decoder
        // The chunk changes hands here: from now on unloadEffect or end frees it. A null is not
        // stored.
        if (preloaded) mEffects[file] = preloaded;
        return preloaded;
    }
    std::string path = engine::FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        engine::logWarning("Audio: effect %s not found", file.c_str());
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        engine::logWarning("Audio: effect %s cannot be played (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    mEffects[file] = chunk;
    return chunk;
}

void SdlAudioBackend::preloadEffect(const std::string& file)
{
    loadEffect(file);
}

void SdlAudioBackend::preloadEffects(const std::vector<std::string>& files)
{
    if (!mOpen) return;
    std::vector<EffectDecoder::Request> requests;
    for (const std::string& file : files) {
        if (mEffects.count(file)) continue;
        // Names are resolved to full paths before the decoder gets them, while the plain name goes
        // along for later lookups.
        std::string path = engine::FileUtils::getInstance().fullPathForFilename(file);
        if (path.empty())
            engine::logWarning("Audio: effect %s not found", file.c_str());
        else
            requests.push_back({file, path});
    }
    if (mDecoder.decode(requests)) return;
    for (const EffectDecoder::Request& request : requests) // no thread to be had: here, now
        loadEffect(request.file);
}

void SdlAudioBackend::applyChannelVolume(int channel)
{
    // With gain 0.5, game volume 1 and player level 0.5 the product is 0.25, which sets the
    // channel to 32 of 128.
    Mix_Volume(channel, mixerVolume(heardEffectsVolume() * mChannelGains[static_cast<std::size_t>(channel)]));
}

unsigned int SdlAudioBackend::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                                         float gain)
{
    Mix_Chunk* chunk = loadEffect(file);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0; // every channel is busy
    auto index = static_cast<std::size_t>(channel);
    unsigned int id = mNextId++;
    // When the counter wraps round to 0 it moves on to 1, because 0 is the id returned when
    // nothing plays.
    if (mNextId == 0) mNextId = 1;
    mChannelIds[index] = id;
    // The gain replaces the one left by the channel's previous sound and must be stored before
    // applyChannelVolume reads it.
    mChannelGains[index] = std::clamp(gain, 0.f, 1.f);
    applyChannelVolume(channel);
    float p = std::clamp(pan, -1.f, 1.f);
    // A side stays at full strength until the sound moves away from it: pan 0 gives 255 and 255,
    // pan 0.5 gives 128 on the left and 255 on the right.
    auto left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - p)));
    auto right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + p)));
    Mix_SetPanning(channel, left, right);
    return id;
}

int SdlAudioBackend::channelOf(unsigned int id) const
{
    if (!mOpen || id == 0) return -1;
    for (int channel = 0; channel < kChannels; ++channel) {
        // A channel keeps its id after its sound has ended, so Mix_Playing decides. It also counts
        // a paused channel as playing, which is how resumeEffect finds it.
        if (mChannelIds[static_cast<std::size_t>(channel)] == id) return Mix_Playing(channel) ? channel : -1;
    }
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned int id)
{
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::pauseEffect(unsigned int id)
{
    int channel = channelOf(id);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::resumeEffect(unsigned int id)
{
    int channel = channelOf(id);
    if (channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::pauseAllEffects()
{
    if (mOpen) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects()
{
    if (mOpen) Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects()
{
    if (mOpen) Mix_HaltChannel(-1);
}

void SdlAudioBackend::unloadEffect(const std::string& file)
{
    if (mDecoder.has(file)) {
        // An effect the decoder still holds has not reached mEffects, so it is taken out and freed
        // here.
        if (Mix_Chunk* preloaded = mDecoder.take(file)) Mix_FreeChunk(preloaded);
    }
    auto it = mEffects.find(file);
    if (it == mEffects.end()) return;
    // Channels using this chunk must be halted before it is freed, or the mixer would read
    // released memory.
    for (int channel = 0; channel < kChannels; ++channel)
        if (Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
    Mix_FreeChunk(it->second);
    mEffects.erase(it);
}

void SdlAudioBackend::setEffectsVolume(float volume)
{
    mEffectsVolume = std::clamp(volume, 0.f, 1.f);
    applyEffectsVolume();
}

void SdlAudioBackend::setLevels(float musicLevel, float effectsLevel)
{
    mMusicLevel = std::clamp(musicLevel, 0.f, 1.f);
    mEffectsLevel = std::clamp(effectsLevel, 0.f, 1.f);
    if (mOpen) Mix_VolumeMusic(mixerVolume(heardMusicVolume()));
    applyEffectsVolume();
}

void SdlAudioBackend::applyEffectsVolume()
{
    if (!mOpen) return;
    // Going through the channels lets sounds that are already playing follow the change, each with
    // its own gain.
    for (int channel = 0; channel < kChannels; ++channel)
        applyChannelVolume(channel);
}

} // namespace desktop
