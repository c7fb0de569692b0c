/*
 * Gives sound tests a fresh world, a scene description with one source per sound field, and
 * helpers to load it, step time and ask what is playing. A test calls load(), which writes the
 * text to a temporary file, registers it and runs one frame; it then acts on the manager and
 * compares playing() with an expected string. The clock, listener volume and sound switch are
 * global, so they are reset both before and after each test.
 */
#pragma once
// A world with sound output and a scene manager, where one-object scenes with a
// sound manager and its sources can be loaded under any name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "state/StaticVAriables.h"
#include "support/TempDir.h"

// Every source of the manager, each on its own object named after the field.
inline const char* kSoundScene = R"({ "objects": [
  { "name": "Sound", "id": "mgr", "components": [ { "type": "SoundManager",
      "audio_menu": {"ref": "audio_menu"}, "audio_btn": {"ref": "audio_btn"},
      "audio_loading": {"ref": "audio_loading"}, "audio_levelFail": {"ref": "audio_levelFail"},
      "audio_levelWin": {"ref": "audio_levelWin"}, "audio_Forest": {"ref": "audio_Forest"},
      "audio_City": {"ref": "audio_City"}, "crane_sound": {"ref": "crane_sound"},
      "load_sound": {"ref": "load_sound"} } ],
    "children": [
      { "name": "audio_menu", "id": "audio_menu", "components": [ { "type": "AudioSource", "clip": "sounds/menu_music.wav", "loop": true, "playOnAwake": false } ] },
      { "name": "audio_btn", "id": "audio_btn", "components": [ { "type": "AudioSource", "clip": "sounds/button_click.wav", "playOnAwake": false } ] },
      { "name": "audio_loading", "id": "audio_loading", "components": [ { "type": "AudioSource", "clip": "sounds/menu_music.wav", "playOnAwake": false } ] },
      { "name": "audio_levelFail", "id": "audio_levelFail", "components": [ { "type": "AudioSource", "clip": "sounds/fail_jingle.wav", "playOnAwake": false } ] },
      { "name": "audio_levelWin", "id": "audio_levelWin", "components": [ { "type": "AudioSource", "clip": "sounds/win_jingle.wav", "playOnAwake": false } ] },
      { "name": "audio_Forest", "id": "audio_Forest", "components": [ { "type": "AudioSource", "clip": "sounds/level_music.wav", "loop": true, "playOnAwake": false } ] },
      { "name": "audio_City", "id": "audio_City", "components": [ { "type": "AudioSource", "clip": "sounds/level_music.wav", "loop": true, "playOnAwake": false } ] },
      { "name": "crane_sound", "id": "crane_sound", "components": [ { "type": "AudioSource", "clip": "sounds/crane_motor.wav", "playOnAwake": false } ] },
      { "name": "load_sound", "id": "load_sound", "components": [ { "type": "AudioSource", "clip": "sounds/cargo_thud.wav", "playOnAwake": false } ] }
    ] } ] })";

// Tests derive from this through TEST_F, so each one gets its own world, audio module and
// directory.
class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        eng::Time::reset();
        // Volume and switch are set before the audio module is added, so the module never starts
        // with values left by another test.
        eng::AudioListener::setVolume(1);
        StaticVAriables::sv_bsound = true;
        audio = world.addModule<eng::AudioModule>();
        dir = testsupport::makeTempDir("sound");
    }
    // This body runs before the members are destroyed, so the world still exists while the globals
    // are put back.
    ~SoundTest() override {
        std::filesystem::remove_all(dir);
        eng::AudioListener::setVolume(1);
        StaticVAriables::sv_bsound = true;
        eng::Time::reset();
    }

    // Loads `text` as a scene called `name`; its first frame has run afterwards.
    void load(const std::string& name, const char* text = kSoundScene) {
        const auto file = dir / (name + ".json");
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before the scene is loaded.
        std::ofstream(file) << text;
        scenes.addScene(name, file.string());
        // A failure here leaves only load(): the frame is skipped, but the calling test goes on.
        ASSERT_TRUE(scenes.loadNow(name)) << name;
        frames(1);
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        // At the default step, 60 frames make one second of unscaled time.
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    eng::AudioSource* source(const char* field) {
        // The path relies on the scene naming its root "Sound" and each child after its field. A
        // missing object or source gives null.
        eng::GameObject* o = world.find(std::string("Sound/") + field);
        return o ? o->getComponent<eng::AudioSource>() : nullptr;
    }
    // Fields whose source is playing, in the order of kFields.
    std::string playing() {
        std::string out;
        // The names are joined by single spaces in this fixed order, not in the order they
        // started: a win jingle over city music gives "audio_levelWin audio_City", and silence
        // gives an empty string. Tests compare the whole string, so an extra source that plays
        // also fails them.
        for (const char* f : {"audio_menu", "audio_btn", "audio_loading", "audio_levelFail", "audio_levelWin",
                              "audio_Forest", "audio_City", "crane_sound", "load_sound"})
            if (eng::AudioSource* s = source(f); s && s->isPlaying()) out += (out.empty() ? "" : " ") + std::string(f);
        return out;
    }

    std::filesystem::path dir;
    eng::World world;
    eng::AudioModule* audio = nullptr;
    // Declared after the world it is built on, so it is also destroyed before it.
    eng::SceneManager scenes{world};
};
