#pragma once

#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace desktop {

// Decodes sound effects on a thread of its own, in the order they were asked for, so that the
// first play of a preloaded effect finds it decoded (an Ogg effect takes milliseconds). The
// audio device must be open while it works; stop() before closing it.
class EffectDecoder {
public:
    struct Request {
        std::string file; // the name the game plays it by
        std::string path; // the file found for it
    };

    EffectDecoder() = default;
    ~EffectDecoder();
    EffectDecoder(const EffectDecoder&) = delete;
    EffectDecoder& operator=(const EffectDecoder&) = delete;

    // Queues the files not queued yet; false when no thread can be started (nothing queued:
    // the effects decode at their first play).
    bool decode(const std::vector<Request>& requests);

    // Whether `file` is queued, being decoded or decoded and not taken yet.
    bool has(const std::string& file) const;
    // The decoded effect, now owned by the caller: null when it could not be decoded or was never
    // queued. One still queued is decoded here; one being decoded is waited for.
    Mix_Chunk* take(const std::string& file);

    // Drops what is queued, waits for the effect being decoded and frees every decoded effect
    // not taken.
    void stop();

private:
    void work();
    Mix_Chunk* decodeNow(const Request& request);

    mutable std::mutex mMutex;
    std::condition_variable mDone;
    std::deque<Request> mQueue;
    std::string mDecoding;
    std::map<std::string, Mix_Chunk*> mDecoded; // null: could not be decoded
    std::thread mThread;
    bool mRunning = false;
};

} // namespace desktop
