/*
 * Checks which sources play after scene loads and sound requests, how the manager's global
 * registration behaves, and how the sound switch reaches the device's master volume. Most tests
 * load the fixture's scene under a name that matters to the manager, then compare playing() with
 * the full expected list. Delays are tested by counting frames, so no real waiting is needed.
 */
#include "SoundFixture.h"

#include "audio/AudioListenerCheck.h"
#include "audio/AudioManager.h"
#include "platform/app/Log.h"
#include "platform/ui/Text.h"
#include "state/WhenPresent.h"

namespace {

struct SceneMusic {
    const char* scene;
    const char* playing;  // after the first frame
};

TEST_F(SoundTest, EachSceneStartsItsOwnMusic) {
    const SceneMusic cases[] = {
        {"UI", "audio_menu"},
        {"Village1", "audio_Forest"},
        {"City1", "audio_City"},
        {"LoadingScene", "audio_loading"},
        // Gameplay scenes bring their music in their own data.
        {"theme_01", ""},
    };
    for (const SceneMusic& c : cases) {
        // A new capture for each case, so the message expected from "UI" cannot count for a later
        // scene.
        eng::Log::Capture log;
        load(c.scene);
        EXPECT_EQ(playing(), c.playing) << c.scene;
        EXPECT_EQ(log.containsAny("KK_SOUND"), std::string(c.scene) == "UI") << c.scene;
    }
}

TEST_F(SoundTest, ResultJinglesStopOnlyTheForestMusic) {
    for (const char* scene : {"Village1", "City1"}) {
        for (bool won : {true, false}) {
            load(scene);
            // Fetched after each load, because every loaded scene brings its own manager.
            SoundManager& sm = *SoundManager::staticscript_soundMgr;
            won ? sm.LevelWin() : sm.LevelFail();
            const std::string jingle = won ? "audio_levelWin" : "audio_levelFail";
            // City music plays on under the jingle. The jingle comes first because playing() lists
            // both jingles ahead of audio_City.
            EXPECT_EQ(playing(), std::string(scene) == "City1" ? jingle + " audio_City" : jingle) << scene << won;
        }
    }
}

TEST_F(SoundTest, CraneAndCargoPlayAtTheirOwnVolumeTheCargoOneSecondLater) {
    load("theme_01");
    SoundManager& sm = *SoundManager::staticscript_soundMgr;
    sm.craneSound();
    sm.invoke("loadSound", 1.0f);
    EXPECT_EQ(playing(), "crane_sound");
    EXPECT_FLOAT_EQ(source("crane_sound")->volume(), 0.6f);
    // 50 frames are about 0.83 s, short of the one-second delay; the 15 below bring it to about
    // 1.08 s.
    frames(50);
    EXPECT_FALSE(source("load_sound")->isPlaying()) << "too early";
    frames(15);
    EXPECT_TRUE(source("load_sound")->isPlaying());
    EXPECT_FLOAT_EQ(source("load_sound")->volume(), 0.3f);
    // The cargo sound counts game time.
    sm.invoke("loadSound", 1.0f);
    // Silences the first playback, so that a playing source below could only come from the second
    // request.
    source("load_sound")->stop();
    eng::Time::setTimeScale(0);
    // Two seconds of frames, but at time scale 0 no game time passes and the request stays
    // pending.
    frames(120);
    EXPECT_FALSE(source("load_sound")->isPlaying());
    eng::Time::setTimeScale(1);
}

TEST_F(SoundTest, DisablingASecondManagerClearsTheFirstsRegistration) {
    load("theme_01");
    SoundManager* first = SoundManager::staticscript_soundMgr.get();
    ASSERT_NE(first, nullptr);
    eng::GameObject* other = world.createObject("Other");
    auto* second = other->addComponent<SoundManager>();
    EXPECT_EQ(SoundManager::staticscript_soundMgr.get(), first) << "the first keeps it";
    // The second manager never held the registration, yet disabling it empties the handle while
    // the first is still enabled.
    second->setEnabled(false);
    EXPECT_FALSE(SoundManager::staticscript_soundMgr);
    // Without a manager the crane's and the buttons' requests play nothing and do not fail.
    whenPresent(SoundManager::staticscript_soundMgr, "craneSound", [](SoundManager& s) { s.craneSound(); });
    whenPresent(SoundManager::staticscript_soundMgr, "ButtonSound", [](SoundManager& s) { s.ButtonSound(); });
    EXPECT_EQ(playing(), "");
}

TEST_F(SoundTest, InMemorySwitchLabelsTheActionAndSetsTheMasterVolume) {
    eng::GameObject* holder = world.createObject("SoundButton");
    // Kept inactive while it is put together, so the label is already assigned when the manager
    // becomes active.
    holder->setActive(false);
    auto* label = holder->addComponent<eng::Text>();
    auto* manager = holder->addComponent<AudioManager>();
    manager->mText_sound = label;
    holder->setActive(true);
    frames(1);
    // The label names what a click will do, so it reads "SOUND OFF" while sound is on.
    EXPECT_EQ(label->text, "SOUND OFF");
    EXPECT_FLOAT_EQ(audio->device().masterVolume(), 1);

    manager->SoundClick();
    EXPECT_FALSE(StaticVAriables::sv_bsound);
    EXPECT_EQ(label->text, "SOUND ON");
    EXPECT_FLOAT_EQ(audio->device().masterVolume(), 0);

    // The saved switch turned sound on meanwhile; a listener check applies the in-memory one.
    eng::AudioListener::setVolume(1);
    // Adding the component is enough: the volume is back to 0 without a frame being run, since the
    // in-memory switch is still off.
    world.createObject("Listener")->addComponent<AudioListenerCheck>();
    EXPECT_FLOAT_EQ(audio->device().masterVolume(), 0);

    manager->SoundClick();
    EXPECT_EQ(label->text, "SOUND OFF");
    EXPECT_FLOAT_EQ(audio->device().masterVolume(), 1);
    holder->setActive(false);
    // Deactivating the holder also clears the manager's static handle.
    EXPECT_FALSE(AudioManager::staticscript_audio);
}

}  // namespace
