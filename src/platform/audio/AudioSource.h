#pragma once
// Plays one clip on its object. Scene fields: "clip" (path under assets/, e.g.
// "sounds/crane_motor.wav"), "volume", "loop", "mute", "playOnAwake" (play each
// time the component is enabled). Disabling or destroying it stops the sound.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Starts the clip from its beginning, also when it is already playing.
    void play();
    void stop();
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;
    // Plays a clip once over whatever this source is doing.
    void playOneShot(const std::string& clipPath, float volumeScale = 1.0f);

    const std::string& clip() const { return clip_; }
    // Takes effect at the next play.
    void setClip(const std::string& path);
    float volume() const { return volume_; }
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }

    // The voice on the current device, created on first use; kNoVoice without sound output.
    VoiceId voice();

    static void reflect(ClassBuilder<AudioSource>& r);

private:
    void pushSettings();

    std::string clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;

    AudioDevice* device_ = nullptr;
    uint64_t deviceSerial_ = 0;
    VoiceId voice_ = kNoVoice;
};

}  // namespace eng
