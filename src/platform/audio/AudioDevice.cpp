/*
 * Plays clips through SDL_mixer, where a voice's id is also its mixer channel. openOutputs() fills
 * an Outputs record, either in the constructor or on an Opener's thread, and adopt() then copies
 * it into the device on the owner's side. Voice state is kept apart from the mixer, so update()
 * can advance positions by dt even when nothing is heard. Clips are cached by resolved path, and
 * those read before the mixer exists receive their samples in adopt(). On closing, samples are
 * freed before the mixer goes.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/app/Log.h"
#include "platform/audio/WavHeader.h"

namespace eng {

namespace {

// The one device in use. A second device never replaces it, and only the registered device clears
// it on destruction.
AudioDevice* gCurrent = nullptr;
// Incremented before use, so the first device gets serial 1.
uint64_t gSerial = 0;

float sanitizeVolume(float v) {
    // NaN would pass through clamp unchanged. Infinity also becomes silence here, not full volume.
    if (!std::isfinite(v)) return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

// alsa-lib prints every failed probe straight to stderr; on machines without
// a sound card that is a dozen lines of noise before our single fallback line.
class QuietStderr {
public:
    // Works on the file descriptor, since libraries may write past our stream. The flush sends
    // text buffered earlier to the real stderr, and the redirection holds for the whole process
    // while it lasts.
    explicit QuietStderr(bool enabled) {
        if (!enabled) return;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int devNull = ::open("/dev/null", O_WRONLY);
        // With either descriptor missing, stderr is left as it was, and saved_ stays -1 so that
        // the destructor restores nothing.
        if (saved_ < 0 || devNull < 0) {
            if (devNull >= 0) close(devNull);
            if (saved_ >= 0) close(saved_);
            saved_ = -1;
            return;
        }
        dup2(devNull, STDERR_FILENO);
        close(devNull);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

// What opening the outputs found; filled on whichever thread opens them.
struct AudioDevice::Outputs {
    // These two flags record what was really opened, and closeOutputs() undoes exactly that.
    bool sdlAudio = false;
    bool mixer = false;
    bool silent = true;
    std::string driver = "none";
    std::string fallbackReason;  // set when the silent driver stands in
    int frequency = 0;
    int channels = 0;
    int bytesPerSample = 2;
};

// Carries the result from the opening thread to the device. The thread writes outputs before it
// sets done, and the device reads outputs only after joining the thread.
struct AudioDevice::Opener {
    std::thread thread;
    std::atomic<bool> done{false};
    Outputs outputs;
};

namespace {

// Devices closed on a thread of their own that have not finished closing yet; a new
// device waits for them, as SDL's audio subsystem is one per process.
std::atomic<int> gClosing{0};

// Reports the format the mixer really runs at, which may differ from the one requested. For 16-bit
// samples bytesPerSample becomes 16 / 8 = 2. On failure the three outputs keep their old values.
bool openMixer(AudioDevice::Settings const& settings, bool hideProbeNoise, int& frequency, int& channels,
               int& bytesPerSample) {
    int rc;
    {
        // The inner scope gives stderr back as soon as the open call returns.
        QuietStderr quiet(hideProbeNoise);
        rc = Mix_OpenAudio(settings.frequency, AUDIO_S16SYS, 2, settings.bufferFrames);
    }
    if (rc != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return true;
}

}  // namespace

AudioDevice::AudioDevice() : AudioDevice(Settings{}) {}

AudioDevice::AudioDevice(Settings settings) : serial_(++gSerial), assetRoot_(settings.assetRoot) {
    if (gCurrent) {
        Log::error("audio: a second AudioDevice was created while one is open; it stays silent");
        return;
    }
    gCurrent = this;
#ifdef __EMSCRIPTEN__
    // A page has one thread; the browser opens its audio at once anyway, silent until
    // the first tap lets it play.
    if (settings.opening == Opening::InBackground) settings.opening = Opening::Now;
#endif
    openingMode_ = settings.opening;
    // The requested rate stands until adopt() puts in the one the mixer reports.
    frequency_ = settings.frequency;
    while (gClosing.load() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    switch (settings.opening) {
        case Opening::Now: adopt(openOutputs(settings)); break;
        case Opening::Never: Log::info("audio: no sound output in this run"); break;
        case Opening::InBackground:
            // The probe silences stderr for alsa-lib's chatter; the log keeps its own.
            Log::holdStderr();
            opener_ = std::make_unique<Opener>();
            // settings is copied because the constructor's argument is gone before the thread may
            // finish. The raw pointer stays valid because opener_ is reset only after the join.
            opener_->thread = std::thread([o = opener_.get(), settings] {
                o->outputs = openOutputs(settings);
                o->done.store(true, std::memory_order_release);
            });
            break;
    }
}

AudioDevice::~AudioDevice() {
    // A device refused by the constructor opened nothing and must not clear the registration of
    // the real one.
    if (gCurrent != this) return;
    // Quitting within moments of the start: the opening has to end before it can be undone.
    takeOverFinishedOpening(true);
    // The chunks have to go while the mixer is still open. Clips can outlive the device in other
    // owners' hands; their destructors then find a null chunk.
    for (auto& [path, clip] : clips_) clip->releaseSamples();
    // play() accepts a clip that did not come from the cache, so the voices are searched too.
    // Releasing one twice does no harm.
    for (Voice& v : voices_)
        if (v.clip) v.clip->releaseSamples();
    // The hook holds a pointer to this device, which may be gone before a background close has
    // finished.
    if (mixer_) Mix_SetPostMix(nullptr, nullptr);
    Outputs open;
    open.sdlAudio = sdlAudio_;
    open.mixer = mixer_;
    if (openingMode_ == Opening::InBackground && (open.mixer || open.sdlAudio)) {
        // SDL waits for its mixing thread to end, a buffer's time or more: not on the main thread.
        ++gClosing;
        // The thread gets a copy of the flags and touches no member. The counter goes up before
        // the thread starts, so a device created right afterwards already waits for it.
        std::thread([open] {
            closeOutputs(open);
            --gClosing;
        }).detach();
    } else {
        closeOutputs(open);
    }
    gCurrent = nullptr;
}

AudioDevice* AudioDevice::current() { return gCurrent; }

// Tries the normal output first and the "dummy" driver second. It uses no device members, so it
// can run beside the main thread. The reason for the first failure is kept even when the second
// attempt works, as adopt() logs it.
AudioDevice::Outputs AudioDevice::openOutputs(const Settings& settings) {
    Outputs out;
    const char* requested = std::getenv("SDL_AUDIODRIVER");
    // A driver named in the environment is a deliberate choice, so stderr stays visible while that
    // one is probed.
    bool explicitDriver = requested && *requested;
    std::string reason;
    if (!settings.forceSilent) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            out.sdlAudio = true;
            if (openMixer(settings, !explicitDriver, out.frequency, out.channels, out.bytesPerSample)) {
                out.mixer = true;
                out.driver = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown";
                // These drivers open normally but nothing is heard, so voices must be timed by
                // update() alone.
                out.silent = out.driver == "dummy" || out.driver == "disk";
                return out;
            }
            // The text is taken before further SDL calls can replace it.
            reason = SDL_GetError();
            // The subsystem is counted, and a driver is chosen only when it really starts. Without
            // this the second attempt would keep the driver that just failed.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            out.sdlAudio = false;
        } else {
            reason = SDL_GetError();
        }
    } else {
        reason = "silent output requested";
    }

    // Override priority is needed to win over a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        out.sdlAudio = true;
        if (openMixer(settings, false, out.frequency, out.channels, out.bytesPerSample)) {
            out.mixer = true;
        } else {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            out.sdlAudio = false;
        }
    }
    // The override must not outlive this attempt, or a later device would be forced onto "dummy"
    // too.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    out.silent = true;
    out.driver = out.mixer ? "dummy" : "none";
    out.fallbackReason = reason;
    return out;
}

// The reverse of opening: the mixer goes first because it plays through SDL's audio subsystem.
void AudioDevice::closeOutputs(const Outputs& o) {
    if (o.mixer) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (o.sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// update() polls with wait false and returns at once while the thread is busy. The destructor
// passes true and blocks in join() until the opening ends.
void AudioDevice::takeOverFinishedOpening(bool wait) {
    if (!opener_ || (!wait && !opener_->done.load(std::memory_order_acquire))) return;
    opener_->thread.join();
    // Copied out because the reset below destroys the Opener that holds it.
    Outputs found = opener_->outputs;
    opener_.reset();
    adopt(found);
}

// Not called on the opening thread, so it may change voices_ and clips_ without a lock.
void AudioDevice::adopt(const Outputs& o) {
    sdlAudio_ = o.sdlAudio;
    mixer_ = o.mixer;
    silent_ = o.silent;
    driver_ = o.driver;
    if (!o.fallbackReason.empty())
        Log::warning("audio: no sound device (" + o.fallbackReason + "), using the silent driver");
    else if (silent_)
        Log::info("audio: driver '" + driver_ + "' selected, sound is silent");
    // Without a mixer the voices still run, on the clock given to update().
    if (!mixer_) return;
    frequency_ = o.frequency;
    outChannels_ = o.channels;
    bytesPerSample_ = o.bytesPerSample;
    // Voices may have been created while the device was opening, and each needs its channel.
    Mix_AllocateChannels(static_cast<int>(voices_.size()));
    Mix_SetPostMix(&AudioDevice::postMix, this);
    // Clips read while the device was opening have their length only.
    for (auto& [path, clip] : clips_) {
        // Skips files that failed to load and clips that already have samples.
        if (!clip->loaded() || !clip->silent()) continue;
        if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str()); chunk && chunk->alen > 0)
            clip->attachSamples(chunk);
        else if (chunk)
            Mix_FreeChunk(chunk);
    }
    // Loops (music, engines) already running are heard from here on; one-shots are let go.
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        // A voice that plays without looping gets no channel here. On a heard driver update() then
        // finds the channel idle and ends the voice, if its clip has samples.
        if (v.alive && v.playing && v.loop) startChannel(static_cast<VoiceId>(i), v);
        else applyVolume(static_cast<VoiceId>(i), v);
    }
}

// Called by the mixer on its audio thread, so the atomic peak_ is the only member it touches. len
// counts bytes: 4096 bytes are 2048 samples, both channels together.
void AudioDevice::postMix(void* self, unsigned char* stream, int len) {
    auto* device = static_cast<AudioDevice*>(self);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    int count = len / 2;
    int peak = 0;
    // Widened to int so that the lowest sample, -32768, has a positive counterpart.
    for (int i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    int prev = device->peak_.load(std::memory_order_relaxed);
    // A failed exchange reloads prev, so the loop ends once this peak is stored or a larger one is
    // found. It also copes with takeOutputPeak() resetting the value meanwhile.
    while (peak > prev && !device->peak_.compare_exchange_weak(prev, peak)) {
    }
}

float AudioDevice::takeOutputPeak() {
    // Reading and resetting in one step loses no peak that arrives in between. A peak of 16384
    // gives 0.5.
    return static_cast<float>(peak_.exchange(0)) / 32768.0f;
}

std::shared_ptr<AudioClip> AudioDevice::clip(std::string_view path) {
    std::filesystem::path p(path);
    if (!path.empty() && p.is_relative()) p = std::filesystem::path(assetRoot_) / p;
    // Normalised so that "a/../b.wav" and "b.wav" share one cache entry.
    std::string resolved = p.lexically_normal().string();
    auto it = clips_.find(resolved);
    if (it != clips_.end()) return it->second;
    auto loaded = path.empty() ? nullptr : loadClip(resolved);
    if (!loaded) {
        if (path.empty()) Log::error("audio: clip path is empty");
        loaded = std::make_shared<AudioClip>(resolved, nullptr, 0.0, false);
    }
    // Failures are cached as well, so the file is not tried again by this device.
    clips_.emplace(resolved, loaded);
    return loaded;
}

// Returns null after logging a failure; clip() then puts a silent clip in its place.
std::shared_ptr<AudioClip> AudioDevice::loadClip(const std::string& resolved) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(resolved, ec)) {
        Log::error("audio: clip file '" + resolved + "' not found; playing silence instead");
        return nullptr;
    }
    if (mixer_) {
        Mix_Chunk* chunk = Mix_LoadWAV(resolved.c_str());
        if (!chunk || chunk->alen == 0) {
            Log::error("audio: cannot decode clip '" + resolved +
                                                     "': " + (chunk ? "no samples" : SDL_GetError()) +
                                                     "; playing silence instead");
            if (chunk) Mix_FreeChunk(chunk);
            return nullptr;
        }
        // The mixer has converted the samples to its own format, so the device's figures apply,
        // not the file's. With 2 channels of 2 bytes at 44100 Hz, 176400 bytes make 44100 frames,
        // or 1 second.
        double frameBytes = static_cast<double>(outChannels_ * bytesPerSample_);
        double length = chunk->alen / frameBytes / frequency_;
        return std::make_shared<AudioClip>(resolved, chunk, length, true);
    }
    // Without a mixer only the length matters. When none can come later, a plain
    // file's header gives it without reading the samples.
    if (!opener_)
        if (std::optional<double> seconds = wavSecondsFromHeader(resolved))
            return std::make_shared<AudioClip>(resolved, nullptr, *seconds, true);
    // Reached while a device is opening or when the header gave no length. Decoding the file shows
    // whether it is readable, but only its length is kept; adopt() reads it again if a mixer
    // arrives.
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(resolved.c_str(), &wavFormat, &buffer, &bytes)) {
        Log::error("audio: cannot decode clip '" + resolved +
                                                 "': " + SDL_GetError() + "; playing silence instead");
        return nullptr;
    }
    SDL_FreeWAV(buffer);
    // Here the file's own format counts: 22050 bytes of 8-bit mono at 22050 Hz last 1 second.
    double frameBytes = wavFormat.channels * (SDL_AUDIO_BITSIZE(wavFormat.format) / 8.0);
    return std::make_shared<AudioClip>(resolved, nullptr, bytes / frameBytes / wavFormat.freq, true);
}

// The pointer leads into voices_ and must not be kept across createVoice(), which may move the
// storage.
AudioDevice::Voice* AudioDevice::find(VoiceId voice) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[static_cast<size_t>(voice)];
    return v.alive ? &v : nullptr;
}

const AudioDevice::Voice* AudioDevice::find(VoiceId voice) const {
    return const_cast<AudioDevice*>(this)->find(voice);
}

// Takes the lowest dead slot before growing, so ids are reused. A caller has to forget an id once
// it has destroyed the voice.
VoiceId AudioDevice::createVoice() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].alive) {
            voices_[i] = Voice{};
            voices_[i].alive = true;
            return static_cast<VoiceId>(i);
        }
    }
    voices_.push_back(Voice{});
    voices_.back().alive = true;
    // Voice ids are mixer channels, so the mixer grows with us.
    if (mixer_) Mix_AllocateChannels(static_cast<int>(voices_.size()));
    return static_cast<VoiceId>(voices_.size() - 1);
}

// The slot is emptied but not erased, as erasing would shift the ids and channels of later voices.
// An unknown id is ignored.
void AudioDevice::destroyVoice(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    if (mixer_) Mix_HaltChannel(voice);
    *v = Voice{};
}

void AudioDevice::startChannel(VoiceId id, Voice& v) {
    if (!mixer_) return;
    // Halted first, so a clip without samples or a failed start leaves no old sound running.
    Mix_HaltChannel(id);
    v.channelLooping = false;
    if (!v.clip || !v.clip->chunk()) return;
    applyVolume(id, v);
    if (Mix_PlayChannel(id, v.clip->chunk(), v.loop ? -1 : 0) < 0) {
        Log::warning("audio: cannot play '" + v.clip->path() + "': " + SDL_GetError());
        return;
    }
    // Records how the channel was started. setLoop() can change v.loop during playback, and
    // update() needs to tell the two apart.
    v.channelLooping = v.loop;
    // A freshly started channel would sound even though the device is paused.
    if (paused_) Mix_Pause(id);
}

void AudioDevice::applyVolume(VoiceId id, const Voice& v) {
    // A voice at 0.5 under a master of 0.5 gives 0.25 * 128 = 32.
    if (mixer_) Mix_Volume(id, static_cast<int>(std::lround(v.volume * master_ * MIX_MAX_VOLUME)));
}

void AudioDevice::play(VoiceId voice, std::shared_ptr<AudioClip> clip) {
    Voice* v = find(voice);
    if (!v) return;
    v->clip = std::move(clip);
    v->position = 0;
    v->playing = v->clip != nullptr;
    if (v->playing) startChannel(voice, *v);
}

void AudioDevice::stop(VoiceId voice) {
    Voice* v = find(voice);
    if (!v) return;
    v->playing = false;
    v->position = 0;
    if (mixer_) Mix_HaltChannel(voice);
}

void AudioDevice::setLoop(VoiceId voice, bool loop) {
    // The running channel keeps the loop count it was started with; update() settles the
    // difference when the clip's end is reached.
    if (Voice* v = find(voice)) v->loop = loop;
}

bool AudioDevice::loop(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->loop;
}

void AudioDevice::setVolume(VoiceId voice, float volume) {
    Voice* v = find(voice);
    if (!v) return;
    v->volume = sanitizeVolume(volume);
    applyVolume(voice, *v);
}

float AudioDevice::volume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->volume : 0.0f;
}

float AudioDevice::audibleVolume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->playing ? v->volume * master_ : 0.0f;
}

bool AudioDevice::isPlaying(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->playing;
}

double AudioDevice::position(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->playing ? v->position : 0.0;
}

const AudioClip* AudioDevice::playingClip(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->playing ? v->clip.get() : nullptr;
}

void AudioDevice::playOneShot(std::shared_ptr<AudioClip> clip, float volume) {
    if (!clip) return;
    VoiceId id = kNoVoice;
    // Looks for a one-shot voice that has finished. These voices stay alive for reuse, so three
    // overlapping sounds create three voices and a later one takes the first that is free.
    for (size_t i = 0; i < voices_.size(); ++i) {
        const Voice& v = voices_[i];
        if (v.alive && v.oneShot && !v.playing) {
            id = static_cast<VoiceId>(i);
            break;
        }
    }
    if (id == kNoVoice) {
        id = createVoice();
        voices_[static_cast<size_t>(id)].oneShot = true;
    }
    // Taken only now, because createVoice() may have moved the storage.
    Voice& v = voices_[static_cast<size_t>(id)];
    v.loop = false;
    v.volume = sanitizeVolume(volume);
    play(id, std::move(clip));
}

void AudioDevice::setMasterVolume(float volume) {
    master_ = sanitizeVolume(volume);
    // Each voice keeps its own volume, so raising the master again restores the old balance.
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].alive) applyVolume(static_cast<VoiceId>(i), voices_[i]);
}

void AudioDevice::setPaused(bool paused) {
    if (paused == paused_) return;
    // Stored even without a mixer, since it also stops the clock in update() and is applied to
    // channels started later.
    paused_ = paused;
    if (!mixer_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

void AudioDevice::update(double dt) {
    // Comes before the pause test, so a finished opening is taken over even while paused or in a
    // frame of zero length.
    takeOverFinishedOpening(false);
    if (paused_ || !std::isfinite(dt) || dt <= 0) return;
    for (size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.alive || !v.playing) continue;
        VoiceId id = static_cast<VoiceId>(i);
        // A real device may run ahead of a slow frame clock; trust what is heard.
        if (mixer_ && !silent_ && !v.channelLooping && !v.loop && v.clip->chunk() &&
            !Mix_Playing(id)) {
            // Silent drivers do not come this way; their voices end by the frame clock below.
            v.playing = false;
            v.position = 0;
            continue;
        }
        double length = v.clip->length();
        v.position += dt;
        // A clip of length zero passes this on its first frame: a one-shot ends at once, while a
        // loop goes on playing at position 0.
        if (v.position < length) continue;
        if (v.loop) {
            // The overshoot carries into the next round: 2.3 seconds into a 2-second clip becomes
            // 0.3. fmod by zero would give NaN, hence the test.
            v.position = length > 0 ? std::fmod(v.position, length) : 0.0;
            // Loop was switched on during playback: the channel played once and stopped, so it is
            // started again as a looping one.
            if (mixer_ && v.clip->chunk() && !Mix_Playing(id)) startChannel(id, v);
        } else {
            v.playing = false;
            v.position = 0;
            // Loop was switched off during playback: the channel would go round again.
            if (mixer_ && v.channelLooping) Mix_HaltChannel(id);
        }
    }
}

}  // namespace eng
