#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The game's one entry to sound: background music and effects, forwarded to the back end in
// use (silent until the host sets another). Keeps the volumes, clamped to 0..1, and hands
// them to a new back end. Main thread only.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Replaces the back end (the old one is ended first); null installs a silent one.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return mBackend.get(); }
    // Hands the back end over, not ended, to a caller that ends it elsewhere (the host closes
    // the audio device beside the rest of its shutdown); a silent one takes its place.
    std::unique_ptr<AudioBackend> releaseBackend();

    // ---- background music
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return mMusicVolume; }

    // ---- effects
    void preloadEffect(const std::string& file);
    // The effects a part of the game plays, ahead of their first plays (while it loads).
    void preloadEffects(const std::vector<std::string>& files);
    // The play's id, 0 when nothing played.
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.f, float pan = 0.f,
                            float gain = 1.f);
    void stopEffect(unsigned int id);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& file);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return mEffectsVolume; }

    // Stops all sound and frees the back end's resources (at shutdown).
    void end();

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> mBackend;
    float mMusicVolume = 1.f;
    float mEffectsVolume = 1.f;
};

} // namespace engine
