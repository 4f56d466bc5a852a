/*
 * Appends lines to the recording through write(), whose first failure sets mFailed for good;
 * finish() reports it.
 */
#include "desktop/ReplayRecorder.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstring>

namespace desktop {

ReplayRecorder::~ReplayRecorder()
{
    if (mFile) std::fclose(mFile);
}

bool ReplayRecorder::open(const std::string& path, const ReplayFile::Header& header, std::string& error)
{
    // Mode "w" empties an existing file at that path.
    mFile = std::fopen(path.c_str(), "w");
    if (!mFile) {
        error = path + " cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    mPath = path;
    write(ReplayFile::headerText(header));
    if (mFailed) {
        error = path + " cannot be written";
        return false;
    }
    return true;
}

void ReplayRecorder::write(const std::string& line)
{
    // After a failure nothing more is written, so no line follows a gap and the error is logged
    // once.
    if (!mFile || mFailed) return;
    // fputs() may just fill the buffer, so a full disk can first show at fflush().
    if (std::fputs(line.c_str(), mFile) < 0 || std::fflush(mFile) != 0) {
        engine::logError("Recording: %s could not be written (%s); the recording is incomplete",
                         mPath.c_str(), std::strerror(errno));
        mFailed = true;
    }
}

void ReplayRecorder::record(const ReplayEvent& event)
{
    write(ReplayFile::eventLine(event));
}

void ReplayRecorder::recordCheck(const ReplayFile::Check& check)
{
    write(ReplayFile::checkLine(check));
}

bool ReplayRecorder::finish(long frame)
{
    // A second call repeats the first one's result.
    if (!mFile) return !mFailed;
    write(ReplayFile::endLine(frame));
    // fclose() stands first so that the file is closed even after a failed write.
    if (std::fclose(mFile) != 0 && !mFailed) {
        engine::logError("Recording: %s could not be written (%s)", mPath.c_str(), std::strerror(errno));
        mFailed = true;
    }
    // Keeps the destructor from closing it again.
    mFile = nullptr;
    if (!mFailed) engine::log("Recording of %ld frames written to %s", frame, mPath.c_str());
    return !mFailed;
}

} // namespace desktop
