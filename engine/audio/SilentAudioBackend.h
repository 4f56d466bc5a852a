#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Plays nothing and writes down every command it gets (the is-playing query aside), with its
// arguments as text, e.g. {"playEffect", {"hit.ogg", "false", "1", "0", "1"}}. It keeps just
// enough state to answer like a real back end: whether music plays, which effects are live.
// Effect ids start at 1 and grow. The back end the engine falls back on (no sound device)
// writes nothing down, so that a long session without sound does not fill memory with it.
class SilentAudioBackend : public AudioBackend {
public:
    explicit SilentAudioBackend(bool recordCalls = true) : mRecordCalls(recordCalls) {}

    struct Call {
        std::string name;
        std::vector<std::string> args;
        bool operator==(const Call& o) const { return name == o.name && args == o.args; }
    };

    const std::vector<Call>& calls() const { return mCalls; }
    std::vector<Call> callsNamed(const std::string& name) const;
    std::size_t countCalls(const std::string& name) const { return callsNamed(name).size(); }
    void clearCalls() { mCalls.clear(); }

    const std::string& getCurrentMusic() const { return mMusic; }
    bool isEffectPlaying(unsigned int id) const { return mPlayingEffects.count(id) > 0; }
    std::size_t getPlayingEffectCount() const { return mPlayingEffects.size(); }
    float getMusicVolume() const { return mMusicVolume; }
    float getEffectsVolume() const { return mEffectsVolume; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return mMusicPlaying; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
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

private:
    void record(const char* name, std::vector<std::string> args = {});

    bool mRecordCalls = true;
    std::vector<Call> mCalls;
    std::string mMusic;
    bool mMusicPlaying = false;
    bool mMusicPaused = false;
    float mMusicVolume = 1.f;
    float mEffectsVolume = 1.f;
    unsigned int mNextEffectId = 1;
    std::set<unsigned int> mPlayingEffects;
    std::set<unsigned int> mLoopingEffects;
};

} // namespace engine
