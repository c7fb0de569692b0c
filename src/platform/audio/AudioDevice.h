#pragma once
// The sound output and its voices. When no sound device opens the device runs
// a silent driver instead; voices then keep the same states and timing, all
// driven by the frame clock handed to update().
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng {

using VoiceId = int;
constexpr VoiceId kNoVoice = -1;

class AudioDevice {
public:
    enum class Opening {
        Now,           // in the constructor (tests: the driver is known at once)
        InBackground,  // on a thread of its own; silent until it is open, then heard
        Never,         // no sound output at all (headless runs)
    };
    struct Settings {
        int frequency = 44100;
        int bufferFrames = 1024;
        // Skip the real outputs and go straight to the silent driver.
        bool forceSilent = false;
        Opening opening = Opening::Now;
        // Relative clip paths are resolved against this folder.
        std::string assetRoot = TRUCKGAME_ASSET_DIR;
    };

    AudioDevice();
    explicit AudioDevice(Settings settings);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The open device, for components that play sounds; null when none.
    static AudioDevice* current();

    // Distinguishes this device from earlier ones, so that a voice handed out by
    // a closed device is never used on a new one.
    uint64_t serial() const { return serial_; }

    // True when nothing is heard and voice timing follows only update().
    bool silent() const { return silent_; }
    // A background opening has not finished yet.
    bool opening() const { return opener_ != nullptr; }
    const std::string& driverName() const { return driver_; }

    // Cached by resolved path. A missing or broken file is reported once and
    // gives a silent clip of length zero.
    std::shared_ptr<AudioClip> clip(std::string_view path);

    VoiceId createVoice();
    void destroyVoice(VoiceId voice);
    // Starts the clip from its beginning, even when the voice is already playing.
    void play(VoiceId voice, std::shared_ptr<AudioClip> clip);
    void stop(VoiceId voice);
    void setLoop(VoiceId voice, bool loop);
    bool loop(VoiceId voice) const;
    void setVolume(VoiceId voice, float volume);
    float volume(VoiceId voice) const;
    bool isPlaying(VoiceId voice) const;
    // Seconds into the clip; 0 when stopped.
    double position(VoiceId voice) const;
    const AudioClip* playingClip(VoiceId voice) const;
    // Volume the voice is actually mixed at, master volume included.
    float audibleVolume(VoiceId voice) const;

    // Fire and forget; the voice is recycled when the clip ends.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volume = 1.0f);

    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // Advances every voice by one frame of unscaled time; takes over a background
    // opening once it has finished.
    void update(double dt);

    // Loudest sample of the mixed output since the last call, in 0..1.
    float takeOutputPeak();

private:
    struct Voice {
        bool alive = false;
        bool oneShot = false;
        bool playing = false;
        bool loop = false;
        bool channelLooping = false;
        float volume = 1.0f;
        double position = 0;
        std::shared_ptr<AudioClip> clip;
    };

    struct Outputs;
    struct Opener;
    static Outputs openOutputs(const Settings& settings);
    static void closeOutputs(const Outputs& outputs);
    void adopt(const Outputs& outputs);
    void takeOverFinishedOpening(bool wait);
    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    void startChannel(VoiceId id, Voice& v);
    void applyVolume(VoiceId id, const Voice& v);
    std::shared_ptr<AudioClip> loadClip(const std::string& resolved);
    static void postMix(void* self, unsigned char* stream, int len);

    uint64_t serial_ = 0;
    std::string assetRoot_;
    std::string driver_ = "none";
    bool sdlAudio_ = false;
    bool mixer_ = false;
    bool silent_ = true;
    bool paused_ = false;
    float master_ = 1.0f;
    int frequency_ = 0;
    int outChannels_ = 0;
    int bytesPerSample_ = 2;
    std::vector<Voice> voices_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::atomic<int> peak_{0};
    Opening openingMode_ = Opening::Now;
    std::unique_ptr<Opener> opener_;
};

}  // namespace eng
