/*
 * Drives one device voice from the component's fields. The voice is created on first use and
 * remembered with its device's address and serial; queries, stop and destroy act only when both
 * match the current device. Setters store the value first, so it lasts without a device, then push
 * it to the voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace eng {

void AudioSource::reflect(ClassBuilder<AudioSource>& r) {
    r.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop_)
        .field("mute", &AudioSource::mute_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

ENG_COMPONENT(AudioSource) { AudioSource::reflect(r); }

VoiceId AudioSource::voice() {
    AudioDevice* current = AudioDevice::current();
    if (!current) return kNoVoice;
    // A new device can land at the address of a destroyed one, so the serial is compared too;
    // otherwise an old voice id would be used on it.
    if (current != device_ || current->serial() != deviceSerial_) {
        device_ = current;
        deviceSerial_ = current->serial();
        voice_ = current->createVoice();
    }
    return voice_;
}

// Call voice() first: it makes device_ the current device, while this only checks for null.
void AudioSource::pushSettings() {
    if (!device_ || voice_ == kNoVoice) return;
    // Muting sends 0 and leaves volume_ alone, so unmuting brings the old level back.
    device_->setVolume(voice_, mute_ ? 0.0f : volume_);
    device_->setLoop(voice_, loop_);
}

void AudioSource::onEnable() {
    if (playOnAwake_ && !clip_.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
    AudioDevice* current = AudioDevice::current();
    if (current && current == device_ && current->serial() == deviceSerial_) current->destroyVoice(voice_);
    device_ = nullptr;
    voice_ = kNoVoice;
}

void AudioSource::play() {
    VoiceId v = voice();
    if (v == kNoVoice) return;
    pushSettings();
    device_->play(v, device_->clip(clip_));
}

void AudioSource::stop() {
    // device_ is followed only after it equals the current device, since it may point to one that
    // is gone.
    if (AudioDevice::current() == device_ && device_ && device_->serial() == deviceSerial_) device_->stop(voice_);
}

bool AudioSource::isPlaying() const {
    AudioDevice* current = AudioDevice::current();
    return current && current == device_ && current->serial() == deviceSerial_ && current->isPlaying(voice_);
}

double AudioSource::time() const {
    AudioDevice* current = AudioDevice::current();
    if (!current || current != device_ || current->serial() != deviceSerial_) return 0.0;
    return current->position(voice_);
}

void AudioSource::playOneShot(const std::string& clipPath, float volumeScale) {
    // Bypasses this source's voice. A volume of 0.5 with a scale of 0.5 plays at 0.25.
    if (AudioDevice* d = AudioDevice::current()) d->playOneShot(d->clip(clipPath), (mute_ ? 0.0f : volume_) * volumeScale);
}

void AudioSource::setClip(const std::string& path) { clip_ = path; }

void AudioSource::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (voice() != kNoVoice) pushSettings();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice() != kNoVoice) pushSettings();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    if (voice() != kNoVoice) pushSettings();
}

}  // namespace eng
