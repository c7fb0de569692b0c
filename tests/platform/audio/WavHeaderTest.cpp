/*
 * Compares the length of a WAV file read from its header alone with the length a full SDL decode
 * gives, and expects no length from damaged or unusual files. A Layout says how one file departs
 * from a plain one, build turns it into bytes, and the fixture writes them into a folder of its
 * own. The header reader and an AudioDevice set never to open then look at the same path, and the
 * device's clip must still report the decoded length.
 */
#include "platform/audio/WavHeader.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Log.h"
#include "platform/audio/AudioDevice.h"

using eng::AudioDevice;
using eng::Log;
using eng::LogLevel;
namespace fs = std::filesystem;

namespace {

// A WAV file put together chunk by chunk, so that each case can bend one part of it.
struct Wav {
    std::vector<unsigned char> bytes;
    void u16(uint16_t v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)}); }
    // Low byte first whatever the host, as WAV requires: 22050 is 0x5622 and becomes 22 56 00 00.
    void u32(uint32_t v) { bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); }
    void tag(const char* t) { bytes.insert(bytes.end(), t, t + 4); }
    void fill(size_t n, unsigned char v = 0x11) { bytes.insert(bytes.end(), n, v); }
};

// The defaults give 4410 bytes of 16-bit mono at 22050 Hz, that is 2205 frames or 0.1 s, so a case
// sets only what it bends.
struct Layout {
    uint16_t format = 1, channels = 1, bits = 16;
    uint32_t rate = 22050;
    uint32_t dataBytes = 4410;
    int blockAlignDelta = 0;
    // Either 0 or at least 2, because build writes a 16-bit zero first and then fills fmtExtra - 2
    // bytes.
    uint32_t fmtExtra = 0;              // bytes after the 16 of the fmt chunk
    bool listBeforeData = false;        // an odd-sized chunk, padded to even
    bool dataBeforeFmt = false;
    uint32_t dataBytesClaimed = 0;      // 0: the real size
    int riffSizeDelta = 0;
    // Taken off after the sizes are written, so the headers still promise the full length. Must
    // not exceed the size of the file.
    size_t cutAtEnd = 0;                // bytes missing from the end of the file
};

std::vector<unsigned char> build(const Layout& l) {
    Wav fmt;
    fmt.tag("fmt ");
    fmt.u32(16 + l.fmtExtra);
    fmt.u16(l.format);
    fmt.u16(l.channels);
    fmt.u32(l.rate);
    // The integer division leaves 1 byte for 12 bits and 0 for 4 bits, so the adpcm case gets its
    // block size of 256 wholly from blockAlignDelta.
    const int blockAlign = l.channels * (l.bits / 8) + l.blockAlignDelta;
    fmt.u32(l.rate * uint32_t(blockAlign));
    fmt.u16(uint16_t(blockAlign));
    fmt.u16(l.bits);
    if (l.fmtExtra) {
        fmt.u16(0);
        fmt.fill(l.fmtExtra - 2, 0);
    }
    Wav data;
    data.tag("data");
    data.u32(l.dataBytesClaimed ? l.dataBytesClaimed : l.dataBytes);
    data.fill(l.dataBytes);
    // Chunks start on even offsets, so odd data is followed by a zero byte that its size field
    // does not count.
    if (l.dataBytes & 1) data.fill(1, 0);
    Wav body;
    body.tag("WAVE");
    auto append = [&](const Wav& w) { body.bytes.insert(body.bytes.end(), w.bytes.begin(), w.bytes.end()); };
    if (l.dataBeforeFmt) append(data);
    append(fmt);
    if (l.listBeforeData) {
        body.tag("LIST");
        body.u32(5);
        body.fill(5, 'x');
        body.fill(1, 0);
    }
    if (!l.dataBeforeFmt) append(data);
    Wav file;
    file.tag("RIFF");
    // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk and 8 + 4410 for the data
    // chunk make 4446 by default. Adding as int lets a negative delta shrink it.
    file.u32(uint32_t(int(body.bytes.size()) + l.riffSizeDelta));
    file.bytes.insert(file.bytes.end(), body.bytes.begin(), body.bytes.end());
    file.bytes.resize(file.bytes.size() - l.cutAtEnd);
    return file.bytes;
}

// The length the full decode gives, worked out as the device does it; nothing when it fails.
std::optional<double> decodedSeconds(const std::string& path) {
    SDL_AudioSpec format;
    Uint8* buf = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &buf, &bytes)) return std::nullopt;
    SDL_FreeWAV(buf);
    // The decoded format counts here, not the file's: SDL widens 24-bit samples to 32 bits, so
    // stereo24 comes back as 1234 * 8 bytes and still gives 1234 frames. The order of the
    // divisions matters too, since the lengths are compared exactly.
    double frameBytes = format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8.0);
    return bytes / frameBytes / format.freq;
}

class WavHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        dir_ = fs::temp_directory_path() / ("wav_header_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::string path = (dir_ / name).string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a reader gets the path.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    fs::path dir_;
};

}  // namespace

// Wherever the header gives a length it is the full decode's to the last bit; where the
// reader is unsure it gives none, and the silent device's clip still matches the decode.
TEST_F(WavHeaderTest, HeaderLengthIsTheDecodedLengthOrNothing) {
    struct Case {
        const char* name;
        Layout layout;
        bool fromHeader;
    };
    auto with = [](auto change) {
        Layout l;
        change(l);
        return l;
    };
    // In truncatedData both sizes speak for 8820 bytes while 4410 are there; in cutShort the sizes
    // were right until 1000 bytes went. halfFrame has 4411 bytes of 2-byte frames, two thousand
    // two hundred and five and a half, whereas oddData8 holds 4411 whole one-byte frames and a pad
    // byte.
    const Case cases[] = {
        {"mono16", Layout{}, true},
        {"stereo8", with([](Layout& l) { l.channels = 2, l.bits = 8, l.rate = 11025, l.dataBytes = 3001 * 2; }), true},
        {"stereo24", with([](Layout& l) { l.channels = 2, l.bits = 24, l.rate = 48000, l.dataBytes = 1234 * 6; }), true},
        {"mono32", with([](Layout& l) { l.bits = 32, l.rate = 44100, l.dataBytes = 999 * 4; }), true},
        {"float", with([](Layout& l) { l.format = 3, l.bits = 32, l.channels = 2, l.dataBytes = 777 * 8; }), true},
        {"longFmtAndList", with([](Layout& l) { l.fmtExtra = 2, l.listBeforeData = true; }), true},
        {"oddData8", with([](Layout& l) { l.bits = 8, l.dataBytes = 4411; }), true},
        {"truncatedData", with([](Layout& l) { l.dataBytesClaimed = 8820, l.riffSizeDelta = 4410; }), false},
        {"cutShort", with([](Layout& l) { l.cutAtEnd = 1000; }), false},
        {"halfFrame", with([](Layout& l) { l.dataBytes = 4411; }), false},
        {"noFrames", with([](Layout& l) { l.dataBytes = 0; }), false},
        {"dataBeforeFmt", with([](Layout& l) { l.dataBeforeFmt = true; }), false},
        {"adpcm", with([](Layout& l) { l.format = 2, l.bits = 4, l.blockAlignDelta = 256; }), false},
        {"badBlockAlign", with([](Layout& l) { l.blockAlignDelta = 2; }), false},
        {"noChannels", with([](Layout& l) { l.channels = 0; }), false},
        {"twelveBits", with([](Layout& l) { l.bits = 12; }), false},
    };
    AudioDevice::Settings never;
    never.opening = AudioDevice::Opening::Never;
    AudioDevice device(never);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(std::string(c.name) + ".wav", build(c.layout));
        const std::optional<double> header = eng::wavSecondsFromHeader(path);
        const std::optional<double> decoded = decodedSeconds(path);
        if (c.fromHeader) {
            ASSERT_TRUE(header.has_value());
            ASSERT_TRUE(decoded.has_value()) << SDL_GetError();
            EXPECT_EQ(*header, *decoded);
        } else {
            // Whether SDL decodes such a file is left open; the clip below is held to whatever SDL
            // did.
            EXPECT_FALSE(header.has_value());
        }
        // Starts after both readings, so it counts only what the clip call logs.
        Log::Capture log;
        auto clip = device.clip(path);
        EXPECT_EQ(clip->loaded(), decoded.has_value());
        EXPECT_EQ(clip->length(), decoded.value_or(0.0));
        EXPECT_EQ(log.count(LogLevel::Error), decoded ? 0u : 1u) << log.dump();
    }

    for (const auto& entry : fs::directory_iterator(std::string(TRUCKGAME_ASSET_DIR) + "/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::optional<double> header = eng::wavSecondsFromHeader(entry.path().string());
        ASSERT_TRUE(header.has_value()) << "the shipped sounds are plain PCM";
        EXPECT_EQ(*header, decodedSeconds(entry.path().string()).value_or(-1));
    }
}

TEST_F(WavHeaderTest, DamagedFilesGiveNoLengthAndTheSilentDeviceNamesThem) {
    const std::vector<unsigned char> good = build(Layout{});
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // Twenty bytes end right after the size of the fmt chunk, before the first of its fields.
    std::vector<unsigned char> notWave = good, headerOnly(good.begin(), good.begin() + 20), noData = good;
    notWave[8] = 'X';
    noData[36] = 'x';  // the data chunk's id
    const Case cases[] = {
        {"empty", {}}, {"notWave", notWave}, {"headerOnly", headerOnly}, {"noData", noData},
        {"text", {'R', 'I', 'F', 'F', ' ', 'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e'}},
    };
    AudioDevice::Settings never;
    never.opening = AudioDevice::Opening::Never;
    AudioDevice device(never);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(std::string(c.name) + ".wav", c.bytes);
        EXPECT_FALSE(eng::wavSecondsFromHeader(path).has_value());
        Log::Capture log;
        auto clip = device.clip(path);
        EXPECT_FALSE(clip->loaded());
        EXPECT_EQ(clip->length(), 0.0);
        EXPECT_TRUE(log.contains(LogLevel::Error, std::string(c.name) + ".wav")) << log.dump();
    }
    EXPECT_FALSE(eng::wavSecondsFromHeader((dir_ / "nowhere.wav").string()).has_value());
    EXPECT_FALSE(eng::wavSecondsFromHeader(dir_.string()).has_value()) << "a folder is not a file";
}
