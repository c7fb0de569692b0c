/*
 * Checks the AudioSource component inside a World with an AudioModule. Sources are built in code
 * or loaded from scene text, frames() steps the world, and results are read from the component
 * and, through voice(), from the device below it. The listener's volume and pause and the time
 * scale are static, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/app/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

using eng::AudioListener;
using eng::AudioSource;
using eng::GameObject;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // The driver and the static settings are in place before the module is added, so its
        // device starts from known values.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        eng::Time::reset();
        AudioListener::setVolume(1.0f);
        AudioListener::setPaused(false);
        audio = world.addModule<eng::AudioModule>();
    }
    // Puts the static values back, so that a test which muted, paused or stopped time does not
    // affect the next one. Members are destroyed after this body, so the world still exists here.
    ~AudioSourceTest() override {
        AudioListener::setVolume(1.0f);
        AudioListener::setPaused(false);
        eng::Time::reset();
    }
    // The default step of 1/64 s is exact in binary, so sums of steps do not drift: 16 frames are
    // exactly 0.25 s.
    void frames(int n, float dt = 1.0f / 64.0f) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    AudioSource* source(const char* clip, bool loop, bool playOnAwake) {
        GameObject* o = world.createObject("Speaker");
        // Kept inactive while it is set up, because a source may start playing when it is enabled.
        // Activating it last makes that happen with the clip, loop and playOnAwake values already
        // set.
        o->setActive(false);
        auto* s = o->addComponent<AudioSource>();
        s->setClip(clip);
        s->setLoop(loop);
        s->setPlayOnAwake(playOnAwake);
        o->setActive(true);
        return s;
    }
    // The first reading clears the old peak. The world is not stepped during the sleep; the sound
    // comes from the driver's own thread.
    float peakOver(int ms) {
        audio->device().takeOutputPeak();
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return audio->device().takeOutputPeak();
    }

    eng::World world;
    eng::AudioModule* audio = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, PlaysOnEnableRestartsOnPlayAndStopsWhenDisabled) {
    AudioSource* thud = source("sounds/cargo_thud.wav", false, true);
    AudioSource* idle = source("sounds/engine_idle.wav", true, false);
    EXPECT_TRUE(thud->isPlaying());
    EXPECT_FALSE(idle->isPlaying()) << "playOnAwake off";

    frames(16);  // a quarter second into a 0.6 s clip
    EXPECT_NEAR(thud->time(), 0.25, 1e-6);
    thud->play();
    EXPECT_EQ(thud->time(), 0.0);
    // Counted from the restart, 32 frames are 0.5 s and still inside the 0.6 s clip; 8 more make
    // 0.625 s and end it.
    frames(32);
    EXPECT_TRUE(thud->isPlaying());
    frames(8);
    EXPECT_FALSE(thud->isPlaying()) << "a one-shot ends with its clip";

    idle->play();
    frames(64 * 3);
    EXPECT_TRUE(idle->isPlaying()) << "loops keep going";
    // Deactivating stops the sound, and with playOnAwake off it does not come back on
    // reactivation. With it on, switching just the component off and on is enough to start it.
    idle->gameObject().setActive(false);
    EXPECT_FALSE(idle->isPlaying());
    idle->gameObject().setActive(true);
    EXPECT_FALSE(idle->isPlaying());
    idle->setPlayOnAwake(true);
    idle->setEnabled(false);
    idle->setEnabled(true);
    EXPECT_TRUE(idle->isPlaying());
    idle->stop();
    EXPECT_FALSE(idle->isPlaying());

    // Sound ignores the time scale, but pausing the listener freezes it.
    idle->play();
    // With a scale of 0, 8 frames still move the clip on by 8/64 = 0.125 s. After the listener is
    // paused, 8 more leave it at that position.
    eng::Time::setTimeScale(0);
    frames(8);
    EXPECT_NEAR(idle->time(), 0.125, 1e-6);
    AudioListener::setPaused(true);
    frames(8);
    EXPECT_NEAR(idle->time(), 0.125, 1e-6);
}

TEST_F(AudioSourceTest, MasterVolumeZeroSilencesSources) {
    AudioSource* music = source("sounds/level_music.wav", true, true);
    AudioSource* motor = source("sounds/crane_motor.wav", true, true);
    frames(1);
    EXPECT_GT(peakOver(300), 0.05f);

    AudioListener::setVolume(0.0f);
    motor->playOneShot("sounds/coin_pickup.wav");
    // No frame is stepped after setVolume(), so the listener's volume has to reach the device at
    // once.
    EXPECT_EQ(audio->device().audibleVolume(music->voice()), 0.0f);
    EXPECT_EQ(audio->device().audibleVolume(motor->voice()), 0.0f);
    // Lets sound mixed before the change run out before the peak is measured.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(peakOver(300), 0.0f);
    EXPECT_TRUE(music->isPlaying() && motor->isPlaying()) << "muted sources still run";

    AudioListener::setVolume(1.0f);
    EXPECT_GT(peakOver(300), 0.05f);
    // The master volume is full again, so each source has to be silenced by its own setting: one
    // by the mute flag, the other by volume zero.
    music->setMute(true);
    motor->setVolume(0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(peakOver(300), 0.0f);
}

TEST_F(AudioSourceTest, SceneFilesSetTheFieldsAndBrokenClipsAreNamed) {
    // Opened before loading, so that the error about the clip that does not exist is caught.
    eng::Log::Capture log;
    auto result = eng::SceneLoader::loadText(world, R"({"objects": [
        {"name": "Jukebox", "components": [
            {"type": "AudioSource", "clip": "sounds/menu_music.wav", "volume": 0.5, "loop": true},
            {"type": "AudioListener"}]},
        {"name": "Broken", "components": [
            {"type": "AudioSource", "clip": "sounds/not_there.ogg"}]}]})",
                                             "audio_test_scene");
    // A clip that cannot be found is logged but does not count as an error of the scene, so
    // loading still succeeds.
    ASSERT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    auto* jukebox = world.find("Jukebox")->getComponent<AudioSource>();
    ASSERT_NE(jukebox, nullptr);
    // The scene text does not mention playOnAwake, so this also shows that it is on by default.
    EXPECT_TRUE(jukebox->isPlaying());
    EXPECT_EQ(jukebox->volume(), 0.5f);
    EXPECT_EQ(audio->device().volume(jukebox->voice()), 0.5f);
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "sounds/not_there.ogg")) << log.dump();

    auto* broken = world.find("Broken")->getComponent<AudioSource>();
    frames(2);
    EXPECT_FALSE(broken->isPlaying()) << "a silent clip ends at once";
    // The message stops the source by name. The expected 1 means a single receiver, although the
    // object carries a listener as well.
    EXPECT_EQ(world.find("Jukebox")->sendMessage("Stop"), 1);
    EXPECT_FALSE(jukebox->isPlaying());
}
