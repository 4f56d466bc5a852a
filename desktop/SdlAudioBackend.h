#pragma once

#include "desktop/EffectDecoder.h"
#include "engine/audio/AudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

namespace desktop {

// Sound through SDL_mixer: one music track (Ogg, WAV ...) and effects on mixing channels.
// File names are resolved through FileUtils' search paths. Every effect play gets a new id;
// an id whose sound has ended (its channel may play another sound by now) does nothing.
// SDL_mixer cannot change pitch: effects play at their own pitch.
class SdlAudioBackend : public engine::AudioBackend {
public:
    static constexpr int kChannels = 32;
    // The device's buffer in sample frames: 11.6 ms at 44.1 kHz, which is also the delay
    // before an effect is heard. Closing the device waits for about three buffers to play out.
    static constexpr int kBufferFrames = 512;

    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;

    // Opens the audio device; false (logged) when there is none, and the caller falls back to
    // the silent back end.
    bool open();

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    // Decoded on a thread of their own (EffectDecoder); a play that comes first takes its
    // effect from there.
    void preloadEffects(const std::vector<std::string>& files) override;
    unsigned int playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned int id) override;
    void pauseEffect(unsigned int id) override;
    void resumeEffect(unsigned int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;

    void end() override;

    // The channel an effect id plays on, or -1 when it does not play any more.
    int channelOf(unsigned int id) const;

    // The player's volume levels (0 to 1) under the game's volumes: the game sets 1 or 0 (its
    // music and sound toggles), and what is heard is the game's volume times the level.
    void setLevels(float musicLevel, float effectsLevel);
    float heardMusicVolume() const { return mMusicVolume * mMusicLevel; }
    float heardEffectsVolume() const { return mEffectsVolume * mEffectsLevel; }

private:
    Mix_Music* loadMusic(const std::string& file);
    Mix_Chunk* loadEffect(const std::string& file);
    void applyChannelVolume(int channel);
    void applyEffectsVolume();

    bool mOpen = false;
    bool mSubsystemStarted = false;
    Mix_Music* mMusic = nullptr;
    std::string mMusicFile;
    float mMusicVolume = 1.f;
    float mEffectsVolume = 1.f;
    float mMusicLevel = 1.f;
    float mEffectsLevel = 1.f;
    std::map<std::string, Mix_Chunk*> mEffects;
    EffectDecoder mDecoder;
    unsigned int mNextId = 1;
    std::vector<unsigned int> mChannelIds = std::vector<unsigned int>(kChannels, 0);
    std::vector<float> mChannelGains = std::vector<float>(kChannels, 1.f);
};

} // namespace desktop
