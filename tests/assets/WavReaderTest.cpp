// The generator reads the WAV files espeak-ng writes; a damaged or unexpected file must give a
// clean refusal, never a crash or a read past the end.
#include "tools/assetgen/BinaryFiles.h"
#include "tools/assetgen/sound/Speech.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace {

using assetgen::Bytes;

// WAV numbers are little-endian, so the lowest byte goes first: 16 becomes 10 00 00 00 in hex.
void put32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put16(Bytes& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// Copies exactly four characters without a terminator, so t must hold at least four.
void tag(Bytes& b, const char* t) { b.insert(b.end(), t, t + 4); }

// The defaults describe a valid mono file. Each test changes only the field it is about.
struct WavLayout {
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 22050;
    std::vector<int16_t> samples = {0, 16384, -16384, 32767};
    // A negative value means the true size is written; zero or more replaces it in the header
    // while the samples stay as they are.
    int32_t dataSizeOverride = -1; // a size that lies about the data
    bool dataFirst = false;
    bool extraChunk = false; // an odd-sized chunk before the data, with its pad byte
};

// Builds the chunks separately so that their order can vary. The default layout takes 52 bytes: 12
// of RIFF header, 24 of fmt chunk and 16 of data chunk. The refusal cases below patch and cut at
// these offsets.
Bytes makeWav(const WavLayout& s)
{
    Bytes fmt, data, other;
    tag(fmt, "fmt ");
    put32(fmt, 16);
    put16(fmt, s.format);
    put16(fmt, s.channels);
    put32(fmt, s.rate);
    // Bytes per second, then bytes per sample frame: 44100 and 2 for the defaults.
    put32(fmt, s.rate * s.channels * s.bits / 8);
    put16(fmt, static_cast<uint16_t>(s.channels * s.bits / 8));
    put16(fmt, s.bits);
    tag(data, "data");
    put32(data, s.dataSizeOverride >= 0 ? static_cast<uint32_t>(s.dataSizeOverride)
                                        : static_cast<uint32_t>(s.samples.size() * 2));
    for (int16_t v : s.samples) put16(data, static_cast<uint16_t>(v));
    if (s.extraChunk) {
        tag(other, "LIST");
        // The declared size of 3 leaves out the pad byte, though four bytes follow.
        put32(other, 3);
        other.insert(other.end(), {'a', 'b', 'c', 0});
    }
    Bytes out;
    tag(out, "RIFF");
    // The overall size stays 0, so the tests that expect success also require the reader to accept
    // that.
    put32(out, 0);
    tag(out, "WAVE");
    if (s.dataFirst) out.insert(out.end(), data.begin(), data.end());
    out.insert(out.end(), fmt.begin(), fmt.end());
    out.insert(out.end(), other.begin(), other.end());
    if (!s.dataFirst) out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Each test gets a new fixture object, so mCount restarts at 0. The names can repeat because
// TearDown has removed the previous test's files, and it runs even after a failed ASSERT.
class WavReader : public ::testing::Test {
protected:
    std::string write(const Bytes& bytes)
    {
        // Test programs run side by side: the process id keeps their files apart.
        const std::string name = "hoplark-wav-test-" + std::to_string(getpid()) + "-" + std::to_string(mCount++) + ".wav";
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        assetgen::writeFile(path, bytes);
        mFiles.push_back(path);
        return path;
    }
    void TearDown() override
    {
        for (const std::string& f : mFiles) std::filesystem::remove(f);
    }
    bool read(const Bytes& bytes, assetgen::synth::Samples& out, int& rate)
    {
        return assetgen::readWav(write(bytes), out, rate);
    }

private:
    int mCount = 0;
    std::vector<std::string> mFiles;
};

TEST_F(WavReader, ReadsMono16BitPcm)
{
    assetgen::synth::Samples s;
    int rate = 0;
    ASSERT_TRUE(read(makeWav({}), s, rate));
    EXPECT_EQ(rate, 22050);
    ASSERT_EQ(s.size(), 4u);
    // Samples are scaled by 32768, so 16384 reads as 0.5.
    EXPECT_FLOAT_EQ(s[1], 0.5f);
    EXPECT_FLOAT_EQ(s[2], -0.5f);
}

TEST_F(WavReader, SkipsOddSizedChunksWithTheirPadByte)
{
    WavLayout layout;
    layout.extraChunk = true;
    assetgen::synth::Samples s;
    int rate = 0;
    ASSERT_TRUE(read(makeWav(layout), s, rate));
    // A reader that moved on by 3 bytes instead of 4 would look for the next tag at the pad byte
    // and miss the data chunk.
    EXPECT_EQ(s.size(), 4u);
}

TEST_F(WavReader, TakesTheFirstChannelOfStereo)
{
    WavLayout layout;
    layout.channels = 2;
    // Interleaved left and right: the first channel is 100, 200, and the -1 values must not show
    // up in the result.
    layout.samples = {100, -1, 200, -1};
    assetgen::synth::Samples s;
    int rate = 0;
    ASSERT_TRUE(read(makeWav(layout), s, rate));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FLOAT_EQ(s[1], 200 / 32768.0f);
}

TEST_F(WavReader, DataSizeLargerThanTheFileReadsWhatIsThere)
{
    WavLayout layout;
    // The value is still positive as int32_t, so it passes the override check. Only 8 bytes of
    // samples really follow.
    layout.dataSizeOverride = 0x7FFFFFF0; // as written by a program that could not seek back
    assetgen::synth::Samples s;
    int rate = 0;
    ASSERT_TRUE(read(makeWav(layout), s, rate));
    EXPECT_EQ(s.size(), 4u);
}

TEST_F(WavReader, RefusesWhatItCannotRead)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    WavLayout compressed;
    compressed.format = 3;
    WavLayout eightBit;
    // Only the header fields change; the samples are still written as two bytes each.
    eightBit.bits = 8;
    WavLayout dataBeforeFormat;
    dataBeforeFormat.dataFirst = true;
    Bytes truncated = makeWav({});
    // 20 bytes end right after the fmt tag and its size, before any of the format fields.
    truncated.resize(20);
    Bytes notRiff = makeWav({});
    std::memcpy(notRiff.data(), "RIFX", 4);
    Bytes headerOnly = makeWav({});
    headerOnly.resize(12);
    Bytes lyingChunk = makeWav({});
    // Offset 16 is the low byte of the fmt size. The two writes turn 16 into 65535, far beyond the
    // 52 bytes of the file.
    lyingChunk[16] = 0xFF; // the fmt chunk claims to run past the end
    lyingChunk[17] = 0xFF;
    const Case cases[] = {
        {"empty", {}},
        {"only a header", headerOnly},
        {"not RIFF", notRiff},
        {"truncated in the format chunk", truncated},
        {"float samples", makeWav(compressed)},
        {"8-bit samples", makeWav(eightBit)},
        {"data before format", makeWav(dataBeforeFormat)},
        {"chunk size past the end", lyingChunk},
    };
    for (const Case& c : cases) {
        assetgen::synth::Samples s;
        int rate = 0;
        EXPECT_FALSE(read(c.bytes, s, rate)) << c.what;
    }
    assetgen::synth::Samples s;
    int rate = 0;
    // A path that cannot be opened must also return false, so this call skips the fixture's
    // write().
    EXPECT_FALSE(assetgen::readWav("/nonexistent/hoplark.wav", s, rate));
}

} // namespace
