/*
 * Checks clips, voices and mixing of an AudioDevice, mostly on SDL's dummy driver. A clip comes
 * from a WAV file written by the fixture or from the assets; a voice is created, given the clip
 * with play(), and moved on by update(seconds). Voice timing follows those calls, so it can be
 * tested without waiting, while output peaks need real time because the driver mixes on its own
 * thread. Other cases cover fallback, background opening, caching and bad handles.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Log.h"
#include "platform/audio/AudioDevice.h"

using eng::AudioDevice;
using eng::Log;
using eng::LogLevel;
namespace fs = std::filesystem;

namespace {

// CI has no sound card; the dummy driver keeps these tests identical everywhere.
class AudioDeviceTest : public ::testing::Test {
protected:
    // The variable has to be set before a device is constructed, as SDL reads it when audio
    // starts. Setting it for each test also undoes the unknown driver name that some tests put
    // there. The process id in the directory name keeps test processes that run side by side out
    // of each other's files.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() / ("audio_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error_code, remove_all() reports trouble there instead of throwing out of the
        // cleanup.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Half a second of a quiet tone, 22050 Hz mono.
    std::string writeTone(const std::string& name, double seconds = 0.5) {
        std::string path = (dir_ / name).string();
        // The default of 0.5 s gives 11025 frames of one 16-bit sample each.
        int frames = static_cast<int>(seconds * 22050);
        std::ofstream f(path, std::ios::binary);
        // Writes the integer's bytes as they lie in memory. WAV fields are little-endian, so this
        // relies on a little-endian machine.
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        // The RIFF size counts what follows this field: 36 bytes of headers plus two per frame, so
        // 22086 for half a second.
        u32(36 + frames * 2);
        f.write("WAVEfmt ", 8);
        // The format block: 16 bytes long, PCM, one channel, 22050 frames and 44100 bytes per
        // second, 2 bytes per frame, 16 bits per sample. The values depend on each other, so a new
        // rate or width means changing several of them and the sizes around them.
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        u32(44100);
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(frames * 2);
        // A sine with a peak of 8000 out of 32767 that moves 0.1 radian per frame, which is about
        // 351 Hz at this rate.
        for (int i = 0; i < frames; ++i)
            u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
        return path;
    }

    fs::path dir_;
};

}  // namespace

TEST_F(AudioDeviceTest, VoicesFollowTheFrameClock) {
    AudioDevice device;
    // The dummy driver counts as silent too, not just the fallback after a failed opening.
    EXPECT_TRUE(device.silent());
    EXPECT_EQ(AudioDevice::current(), &device);
    auto clip = device.clip(writeTone("tone.wav"));
    ASSERT_TRUE(clip->loaded());
    EXPECT_NEAR(clip->length(), 0.5, 0.01);

    eng::VoiceId v = device.createVoice();
    device.play(v, clip);
    EXPECT_TRUE(device.isPlaying(v));
    device.update(0.3);
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_NEAR(device.position(v), 0.3, 1e-9);
    // Playing a busy voice starts it over. Without that, the next 0.3 s would bring it to 0.6 s,
    // past the end of the half-second clip.
    device.play(v, clip);  // restarts
    EXPECT_EQ(device.position(v), 0.0);
    device.update(0.3);
    EXPECT_TRUE(device.isPlaying(v)) << "restart should have bought a fresh half second";
    device.update(0.3);
    EXPECT_FALSE(device.isPlaying(v));

    device.setLoop(v, true);
    device.play(v, clip);
    // Three steps make 1.2 s, which wraps twice around the 0.5 s clip and leaves the position near
    // 0.2.
    for (int i = 0; i < 3; ++i) device.update(0.4);
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_NEAR(device.position(v), std::fmod(1.2, clip->length()), 1e-6);
    device.setLoop(v, false);
    // From about 0.2 s this step passes the end at 0.5 s, and with looping off the voice stops
    // there instead of wrapping.
    device.update(0.4);
    EXPECT_FALSE(device.isPlaying(v)) << "switching loop off lets the current pass finish";

    device.setLoop(v, true);
    device.play(v, clip);
    // Pausing holds the clock of the voices: ten seconds add nothing, yet a paused voice still
    // counts as playing.
    device.setPaused(true);
    device.update(10.0);
    EXPECT_TRUE(device.isPlaying(v));
    EXPECT_EQ(device.position(v), 0.0);
    device.setPaused(false);
    device.stop(v);
    EXPECT_FALSE(device.isPlaying(v));
    EXPECT_EQ(device.playingClip(v), nullptr);
}

TEST_F(AudioDeviceTest, FallsBackToTheSilentDriverWithOneLogLine) {
    // Replaces the driver chosen in SetUp(). SDL has none of this name, so opening fails and the
    // device falls back.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    Log::Capture log;
    {
        AudioDevice device;
        EXPECT_TRUE(device.silent());
        // Counted before the second device exists, because that one adds a line of its own.
        EXPECT_EQ(log.lines().size(), 1u) << log.dump();
        EXPECT_TRUE(log.containsAny("silent")) << log.dump();

        // A second device can be constructed but does not replace the first as current(), and an
        // error is logged for it.
        AudioDevice second;
        EXPECT_TRUE(second.silent());
        EXPECT_EQ(AudioDevice::current(), &device);
        EXPECT_TRUE(log.contains(LogLevel::Error, "second AudioDevice")) << log.dump();

        // The fallback still keeps time: 0.25 s is more than the 0.2 s of this clip, so the voice
        // ends just as it would with sound.
        auto clip = device.clip(writeTone("short.wav", 0.2));
        eng::VoiceId v = device.createVoice();
        device.play(v, clip);
        EXPECT_TRUE(device.isPlaying(v));
        device.update(0.25);
        EXPECT_FALSE(device.isPlaying(v));
    }
    // Both devices were destroyed with the block, and the pointer must not outlive them.
    EXPECT_EQ(AudioDevice::current(), nullptr);
}

TEST_F(AudioDeviceTest, MissingOrBrokenClipsAreNamedAndPlaySilence) {
    std::string garbage = (dir_ / "broken.wav").string();
    // The file exists and begins with the RIFF tag, but what follows is no valid chunk, so it
    // fails in decoding and not in opening.
    std::ofstream(garbage) << "RIFF this is not a wave file";
    std::string missing = (dir_ / "nowhere.ogg").string();

    AudioDevice device;
    struct Case {
        std::string path;
        std::string named;
    };
    for (const Case& c : {Case{missing, "nowhere.ogg"}, Case{garbage, "broken.wav"},
                          Case{"", "empty"}}) {
        // A new capture for each path, so that the count of one error covers both lookups of that
        // path and nothing else.
        Log::Capture log;
        auto clip = device.clip(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->loaded());
        EXPECT_EQ(clip->length(), 0.0);
        EXPECT_TRUE(log.contains(LogLevel::Error, c.named)) << log.dump();
        EXPECT_EQ(device.clip(c.path), clip) << "broken clips are cached too";
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << "reported once: " << log.dump();

        eng::VoiceId v = device.createVoice();
        device.play(v, clip);
        device.update(0.016);
        EXPECT_FALSE(device.isPlaying(v));
        // With a length of zero there is nothing to wrap around: fmod() by zero would give NaN,
        // while the position has to stay 0.0. Without the loop the same clip ended on its first
        // update.
        device.setLoop(v, true);
        device.play(v, clip);
        device.update(0.016);
        EXPECT_TRUE(device.isPlaying(v)) << "a looping silent clip stays on, like any loop";
        EXPECT_EQ(device.position(v), 0.0);
        device.destroyVoice(v);
    }
}

TEST_F(AudioDeviceTest, ClipsAreCachedByResolvedPathAndBadHandlesAreIgnored) {
    AudioDevice device;
    auto relative = device.clip("sounds/coin_pickup.wav");
    // The relative name is looked up under the assets directory and the ".." is resolved before
    // the cache is searched, so both calls must return the same object and not merely equal clips.
    auto absolute = device.clip(std::string(TRUCKGAME_ASSET_DIR) + "/sounds/../sounds/coin_pickup.wav");
    EXPECT_TRUE(relative->loaded());
    EXPECT_EQ(relative, absolute);

    // One is the "no voice" value, the other an id this device has not handed out. Calls on either
    // have to pass without effect.
    for (eng::VoiceId bad : {eng::kNoVoice, 12345}) {
        device.play(bad, relative);
        device.setVolume(bad, 0.5f);
        device.stop(bad);
        device.destroyVoice(bad);
        EXPECT_FALSE(device.isPlaying(bad));
    }
    eng::VoiceId v = device.createVoice();
    device.destroyVoice(v);
    device.play(v, relative);
    EXPECT_FALSE(device.isPlaying(v)) << "a destroyed voice must not come back to life";

    // Nothing is read back after the NaN, so this shows only that the call returns. A master
    // volume above the range is cut to 1.
    device.setVolume(device.createVoice(), std::nanf(""));
    device.setMasterVolume(7.0f);
    EXPECT_EQ(device.masterVolume(), 1.0f);
}

TEST_F(AudioDeviceTest, MasterVolumeZeroSilencesTheMixedOutput) {
    AudioDevice device;
    auto clip = device.clip("sounds/engine_idle.wav");
    ASSERT_TRUE(clip->loaded());
    eng::VoiceId v = device.createVoice();
    // Looped, so there is sound to measure in each of the windows below.
    device.setLoop(v, true);
    device.play(v, clip);
    eng::VoiceId shot = device.createVoice();

    // The dummy driver mixes on its own thread in real time.
    auto peakOver = [&](int ms) {
        // The first reading is thrown away: it clears the peak gathered so far, and the second
        // then covers only the time slept.
        device.takeOutputPeak();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return device.takeOutputPeak();
    };
    EXPECT_GT(peakOver(300), 0.05f);

    device.setMasterVolume(0.0f);
    // Sounds started while muted have to be silent as well, on a voice of their own or as a
    // one-shot.
    device.play(shot, device.clip("sounds/coin_pickup.wav"));
    device.playOneShot(device.clip("sounds/cargo_thud.wav"));
    EXPECT_EQ(device.audibleVolume(v), 0.0f);
    // Leaves time for what was mixed at the old volume to pass, so that it does not count in the
    // next window.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(peakOver(300), 0.0f);
    EXPECT_TRUE(device.isPlaying(v)) << "muting does not stop anything";

    device.setMasterVolume(1.0f);
    // The loop kept running while muted, so it is heard again without another play().
    EXPECT_GT(peakOver(300), 0.05f);
    device.setVolume(v, 0.0f);
    device.stop(shot);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(peakOver(300), 0.0f) << "a voice at volume zero is silent too";
}

TEST_F(AudioDeviceTest, GeneratedSoundsAreValidAndLoopsJoinCleanly) {
    struct Expected {
        const char* name;
        double minSeconds, maxSeconds;
        bool loops;
    };
    // Each row gives the shortest and longest accepted length in seconds, and whether the sound is
    // meant to repeat.
    const Expected sounds[] = {
        {"menu_music.wav", 8, 16, true},   {"level_music.wav", 8, 16, true},
        {"crane_motor.wav", 0.5, 4, true}, {"engine_idle.wav", 0.5, 4, true},
        {"button_click.wav", 0.01, 0.3, false}, {"cargo_thud.wav", 0.1, 1.5, false},
        {"win_jingle.wav", 0.5, 4, false}, {"fail_jingle.wav", 0.5, 4, false},
        {"coin_pickup.wav", 0.1, 1.5, false},
    };
    AudioDevice device;
    for (const Expected& e : sounds) {
        std::string path = std::string(TRUCKGAME_ASSET_DIR) + "/sounds/" + e.name;
        SDL_AudioSpec wavFormat;
        Uint8* buf = nullptr;
        Uint32 bytes = 0;
        // Read with SDL directly, so that the format and samples of the file itself are checked,
        // before a mixer could convert them.
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &wavFormat, &buf, &bytes), nullptr) << e.name << SDL_GetError();
        EXPECT_EQ(wavFormat.freq, 22050) << e.name;
        EXPECT_EQ(wavFormat.channels, 1) << e.name;
        EXPECT_EQ(wavFormat.format, AUDIO_S16LSB) << e.name;
        // Two bytes per sample and, in mono, one sample per frame, so the sample count divided by
        // 22050 is the length in seconds.
        std::vector<Sint16> s(bytes / 2);
        std::memcpy(s.data(), buf, s.size() * 2);
        // The samples have been copied out by now. The buffer came from SDL_LoadWAV and has to be
        // released by its counterpart.
        SDL_FreeWAV(buf);
        double seconds = s.size() / 22050.0;
        EXPECT_GE(seconds, e.minSeconds) << e.name;
        EXPECT_LE(seconds, e.maxSeconds) << e.name;
        int peak = 0, largestStep = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
            if (i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_GT(peak, 3000) << e.name << " is nearly silent";
        EXPECT_LT(peak, 32000) << e.name << " clips";
        // In a loop the last sample is followed by the first. That jump passes if it is no larger
        // than the largest one between neighbours inside the clip, as it then does not stand out.
        // A one-shot has to start and end near zero instead: both ends together stay under 200 of
        // 32767.
        int seam = std::abs(s.front() - s.back());
        if (e.loops)
            EXPECT_LE(seam, largestStep) << e.name << " clicks where it loops";
        else
            EXPECT_LT(std::abs(s.front()) + std::abs(s.back()), 200) << e.name << " starts or ends abruptly";

        auto clip = device.clip(std::string("sounds/") + e.name);
        EXPECT_TRUE(clip->loaded()) << e.name;
        EXPECT_NEAR(clip->length(), seconds, 0.01) << e.name;
    }
}

TEST_F(AudioDeviceTest, HeadlessRunsOpenNoSoundSystemAndKeepTheTiming) {
    AudioDevice::Settings settings;
    // With Never, SDL's audio part must not be initialised at all. The check below also depends on
    // devices of earlier tests in this process having shut it down again.
    settings.opening = AudioDevice::Opening::Never;
    AudioDevice device(settings);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(device.silent());
    EXPECT_FALSE(device.opening());
    auto clip = device.clip(writeTone("short.wav", 0.2));
    // No mixer has been opened that could tell the length, and it must still be right to within a
    // millisecond.
    EXPECT_NEAR(clip->length(), 0.2, 1e-3);
    eng::VoiceId v = device.createVoice();
    device.play(v, clip);
    device.update(0.1);
    EXPECT_TRUE(device.isPlaying(v));
    device.update(0.15);
    EXPECT_FALSE(device.isPlaying(v));
}

// The constructor returns before the device is open; what was started meanwhile, a looping
// clip here, is heard once update() takes the device over. A new device opens cleanly after.
TEST_F(AudioDeviceTest, BackgroundOpeningHearsLoopsStartedWhileItOpened) {
    AudioDevice::Settings settings;
    settings.opening = AudioDevice::Opening::InBackground;
    {
        AudioDevice device(settings);
        auto clip = device.clip("sounds/engine_idle.wav");
        eng::VoiceId v = device.createVoice();
        device.setLoop(v, true);
        device.play(v, clip);
        // Waits for at most 2000 rounds of about 1 ms. update() has to run in the loop, since it
        // takes over the opened device; sleeping alone would not end the wait.
        for (int i = 0; i < 2000 && device.opening(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            device.update(0.001);
        }
        ASSERT_FALSE(device.opening());
        EXPECT_EQ(device.driverName(), "dummy");
        EXPECT_FALSE(clip->silent()) << "the clip read before the mixer opened has its samples now";
        // Clears what was gathered while opening, so the peak read below comes from the next 300
        // ms.
        device.takeOutputPeak();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_GT(device.takeOutputPeak(), 0.05f);
        EXPECT_TRUE(device.isPlaying(v));
    }
    AudioDevice next;
    EXPECT_EQ(next.driverName(), "dummy");
    EXPECT_FALSE(next.clip("sounds/coin_pickup.wav")->silent());
}

TEST_F(AudioDeviceTest, BackgroundOpeningFallsBackWithOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    AudioDevice::Settings settings;
    settings.opening = AudioDevice::Opening::InBackground;
    // Declared outside the block, so a line logged while the device is destroyed would be counted
    // too.
    Log::Capture log;
    {
        AudioDevice device(settings);
        for (int i = 0; i < 2000 && device.opening(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            device.update(0.001);
        }
        ASSERT_FALSE(device.opening());
        EXPECT_TRUE(device.silent());
    }
    EXPECT_EQ(log.lines().size(), 1u) << log.dump();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "silent driver")) << log.dump();
}
