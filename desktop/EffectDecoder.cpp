#include "desktop/EffectDecoder.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <system_error>

namespace desktop {

EffectDecoder::~EffectDecoder()
{
    stop();
}

bool EffectDecoder::decode(const std::vector<Request>& requests)
{
    std::lock_guard<std::mutex> lock(mMutex);
    std::size_t queuedBefore = mQueue.size();
    for (const Request& request : requests) {
        bool known = mDecoding == request.file || mDecoded.count(request.file) ||
                     std::any_of(mQueue.begin(), mQueue.end(),
                                 [&](const Request& queued) { return queued.file == request.file; });
        if (!known) mQueue.push_back(request);
    }
    if (mRunning || mQueue.empty()) return true;
    if (mThread.joinable()) mThread.join(); // an earlier batch's thread, finished
    try {
        mThread = std::thread([this] { work(); });
    } catch (const std::system_error&) {
        mQueue.resize(queuedBefore);
        return false;
    }
    mRunning = true;
    return true;
}

Mix_Chunk* EffectDecoder::decodeNow(const Request& request)
{
    Mix_Chunk* chunk = Mix_LoadWAV(request.path.c_str());
    if (!chunk)
        engine::logWarning("Audio: effect %s cannot be played (%s)", request.file.c_str(), Mix_GetError());
    return chunk;
}

void EffectDecoder::work()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mQueue.empty()) {
        Request request = std::move(mQueue.front());
        mQueue.pop_front();
        mDecoding = request.file;
        lock.unlock();
        Mix_Chunk* chunk = decodeNow(request);
        lock.lock();
        mDecoded[request.file] = chunk;
        mDecoding.clear();
        mDone.notify_all();
    }
    mRunning = false;
    lock.unlock();
    SDL_TLSCleanup(); // SDL keeps an error message per thread; this one is not SDL's
}

bool EffectDecoder::has(const std::string& file) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDecoding == file || mDecoded.count(file) ||
           std::any_of(mQueue.begin(), mQueue.end(),
                       [&](const Request& queued) { return queued.file == file; });
}

Mix_Chunk* EffectDecoder::take(const std::string& file)
{
    std::unique_lock<std::mutex> lock(mMutex);
    auto queued = std::find_if(mQueue.begin(), mQueue.end(),
                               [&](const Request& request) { return request.file == file; });
    if (queued != mQueue.end()) {
        Request request = std::move(*queued);
        mQueue.erase(queued);
        lock.unlock();
        return decodeNow(request);
    }
    mDone.wait(lock, [&] { return mDecoding != file; });
    auto decoded = mDecoded.find(file);
    if (decoded == mDecoded.end()) return nullptr;
    Mix_Chunk* chunk = decoded->second;
    mDecoded.erase(decoded);
    return chunk;
}

void EffectDecoder::stop()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQueue.clear();
    }
    if (mThread.joinable()) mThread.join();
    std::lock_guard<std::mutex> lock(mMutex);
    for (auto& entry : mDecoded)
        if (entry.second) Mix_FreeChunk(entry.second);
    mDecoded.clear();
    mRunning = false;
}

} // namespace desktop
