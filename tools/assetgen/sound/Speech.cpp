/*
 * Gets spoken text as samples by running espeak-ng as a child process, reading the WAV file it
 * wrote and resampling the voice. Any failure on the way yields an empty buffer rather than an
 * exception from the WAV reader. The temporary file is removed whether or not reading it worked.
 */
#include "tools/assetgen/sound/Speech.h"

#include "tools/assetgen/BinaryFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

namespace assetgen {
namespace {

// The top byte is widened to unsigned first, since 0x80 or more shifted left by 24 does not fit a
// signed int. The caller checks that all four bytes exist.
uint32_t le32(const Bytes& b, size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

uint16_t le16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

// Runs the program with its arguments, without a shell; true when it exits with 0.
bool run(const std::vector<std::string>& args)
{
    // The pointers borrow from args, which outlives the call; execv needs the list closed by a
    // null pointer.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // execv returns only on failure. _exit then ends the child without flushing stdio buffers
        // or running exit handlers copied from the parent.
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool readWav(const std::string& path, synth::Samples& out, int& rate)
{
    Bytes b;
    try {
        b = readFile(path);
    } catch (...) {
        return false;
    }
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    int channels = 0, bits = 0;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint32_t size = le32(b, pos + 4);
        const size_t body = pos + 8;
        // Only the data chunk may claim more bytes than the file holds; its end is clamped below.
        if (body + size > b.size() && std::memcmp(b.data() + pos, "data", 4) != 0) return false;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && size >= 16) {
            if (le16(b, body) != 1) return false; // PCM only
            channels = le16(b, body + 2);
            rate = static_cast<int>(le32(b, body + 4));
            bits = le16(b, body + 14);
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            // bits is still 0 if no format chunk came first, so such a file is refused here too.
            if (bits != 16 || channels < 1) return false;
            // espeak-ng may leave the size open when writing to a pipe; take what is there.
            const size_t end = std::min(b.size(), body + static_cast<size_t>(size));
            const size_t frame = static_cast<size_t>(channels) * 2;
            out.clear();
            // Only the first channel is kept: a stereo frame is 4 bytes and the first 2 are read.
            // An incomplete last frame is dropped.
            for (size_t at = body; at + frame <= end; at += frame) {
                const int16_t v = static_cast<int16_t>(le16(b, at));
                out.push_back(static_cast<float>(v / 32768.0));
            }
            return rate > 0;
        }
        // Chunks are padded to even length, so a size of 5 advances by 6.
        pos = body + size + (size & 1);
    }
    return false;
}

synth::Samples speakComic(const std::string& text, double pitchFactor, int wordsPerMinute)
{
    const std::string program = HOPLARK_ESPEAK_NG;
    if (program.empty()) return {};
    static std::atomic<int> counter{0};
    // The process id separates running programs and the atomic counter separates threads.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
        ("hoplark-assetgen-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".wav");
    const bool ok = run({program, "-v", "en-us+Mario", "-s", std::to_string(wordsPerMinute), "-p", "62", "-a", "180", "-w", file.string(),
                         text});
    synth::Samples voice;
    int rate = 0;
    const bool read = ok && readWav(file.string(), voice, rate);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (!read || voice.empty()) return {};

    // Resample to the output rate, faster and higher, with a slow wobble in the pitch.
    synth::Samples out;
    double pos = 0, t = 0;
    // Input samples per output sample: a 22050 Hz voice with pitchFactor 1.5 gives 0.75, so it
    // plays 1.5 times faster and higher.
    const double step = pitchFactor * rate / double(synth::kRate);
    while (pos + 1 < voice.size()) {
        const size_t i = static_cast<size_t>(pos);
        const double f = pos - i;
        out.push_back(static_cast<float>(voice[i] * (1 - f) + voice[i + 1] * f));
        t += 1.0 / synth::kRate;
        // The step swings by 4.5 % about 5.5 times a second and stays positive, so the loop ends.
        pos += step * (1 + 0.045 * std::sin(2 * M_PI * 5.5 * t));
    }
    // Trim the silence espeak-ng leaves at both ends.
    size_t first = 0, last = out.size();
    while (first < last && std::fabs(out[first]) < 0.01f) ++first;
    while (last > first && std::fabs(out[last - 1]) < 0.01f) --last;
    // If everything is below the threshold, first meets last and the result is empty.
    return synth::Samples(out.begin() + static_cast<std::ptrdiff_t>(first),
                          out.begin() + static_cast<std::ptrdiff_t>(last));
}

} // namespace assetgen
