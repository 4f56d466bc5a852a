#pragma once

#include <string>
#include <vector>

namespace engine {

// What plays the sound. One implementation per folder (SDL_mixer on the desktop, a silent one
// that records calls for tests), chosen at start-up with AudioEngine::setBackend. File names
// arrive as the game gives them; the back end finds the files. Volumes are 0 to 1.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // ---- background music (one track at a time)
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // releaseData: also drop the decoded track.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void rewindBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // ---- effects (many at once, each play has an id; 0 means it did not play)
    virtual void preloadEffect(const std::string& file) = 0;
    // Many effects at once, ahead of their first plays; a back end that can decodes them
    // beside the game (this one does them one by one).
    virtual void preloadEffects(const std::vector<std::string>& files)
    {
        for (const std::string& file : files)
            preloadEffect(file);
    }
    // pitch 1 is unchanged, pan -1 (left) to 1 (right), gain 0 to 1.
    virtual unsigned int playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void pauseEffect(unsigned int id) = 0;
    virtual void resumeEffect(unsigned int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Stops everything and frees what the back end holds.
    virtual void end() = 0;
};

} // namespace engine
