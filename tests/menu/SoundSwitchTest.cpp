/*
 * Checks that the saved sound switch, the output's master volume, the listener volume and the
 * button picture agree when the Settings or Pause page opens and when its sound button is clicked.
 * The state under test is global: the preference string outlives a scene and the listener volume
 * is static, so the table test resets both before it opens a page. The last test follows the coin
 * balance from StoreManager to the text on the menu pages instead.
 */
#include "PageSceneFixture.h"

#include <optional>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"
#include "platform/ui/UiImage.h"
#include "state/StoreManager.h"

namespace {

struct SoundCase {
    std::optional<std::string> stored;  // nothing: key missing
    std::string key;                    // after the page opened
    float volume;
    std::string sprite;
};

const SoundCase kSoundCases[] = {
    {std::nullopt, "true", 1, "ui/sound_on.png"},
    {"true", "true", 1, "ui/sound_on.png"},
    {"false", "false", 0, "ui/sound_off.png"},
    // An unexpected value leaves sound and picture as they were.
    {"maybe", "maybe", 0.25f, "ui/untouched.png"},
};

}  // namespace

TEST_F(PageTest, SettingsAndPausePagesFollowTheSavedSoundSwitch) {
    addScene("theme_01");
    for (const char* which : {"Settings", "Pause"}) {
        for (const SoundCase& c : kSoundCases) {
            open("theme_01");
            eng::Preferences& prefs = eng::Preferences::instance();
            // A value left by the previous row would otherwise still be stored, and the
            // missing-key row could not be told from it.
            prefs.deleteAll();
            if (c.stored) prefs.setString(StoreManager::ISPLAYING_SOUND, *c.stored);
            // 0.25 and the untouched picture are values that neither "true" nor "false" produces,
            // so the "maybe" row can show that nothing was written.
            eng::AudioListener::setVolume(0.25f);
            eng::UiImage* button = object(which)->find("Sound")->getComponent<eng::UiImage>();
            button->sprite = "ui/untouched.png";
            const std::string label = std::string(which) + " with " + c.stored.value_or("<missing>");

            if (std::string(which) == "Settings")
                ui().ShowSettings();
            else
                ui().ShowPause();

            EXPECT_EQ(prefs.getString(StoreManager::ISPLAYING_SOUND, "<missing>"), c.key) << label;
            EXPECT_FLOAT_EQ(audio->masterVolume(), c.volume) << label;
            EXPECT_FLOAT_EQ(eng::AudioListener::volume(), c.volume) << label;
            EXPECT_EQ(button->sprite, c.sprite) << label;
        }
    }
}

TEST_F(PageTest, TwoSoundClicksBringTheSwitchAndTheVolumeBack) {
    addScene("theme_01");
    open("theme_01");
    ui().ShowSettings();
    SettingsPage* settings = page<SettingsPage>();
    eng::UiImage* button = settings->SoundImg.get();

    eng::Log::Capture log;
    settings->OnSoundClick();
    EXPECT_EQ(eng::Preferences::instance().getString(StoreManager::ISPLAYING_SOUND), "false");
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0);
    EXPECT_EQ(button->sprite, "ui/sound_off.png");
    EXPECT_TRUE(log.containsAny("Code for OnSoundClick :::"));

    // The pause page shares the switch.
    ui().ShowPause();
    // The settings click left the switch at "false", so this click turns it back to "true" and the
    // volume to 1.
    page<PausePage>()->OnSoundClick();
    EXPECT_EQ(eng::Preferences::instance().getString(StoreManager::ISPLAYING_SOUND), "true");
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1);

    eng::Preferences::instance().setString(StoreManager::ISPLAYING_SOUND, "on");
    page<PausePage>()->OnSoundClick();
    EXPECT_EQ(eng::Preferences::instance().getString(StoreManager::ISPLAYING_SOUND), "on") << "cannot be toggled";
}

// Regression: the switch set only the open output's volume, so a mute chosen
// before sound opened was lost and the listener's master volume stayed at 1.
TEST_F(PageTest, MuteChosenWithoutSoundOutputHoldsWhenSoundOpens) {
    addScene("theme_01");
    open("theme_01");
    eng::Preferences::instance().setString(StoreManager::ISPLAYING_SOUND, "false");
    // Drops the output before the page opens, so the mute has nowhere to go but the listener
    // volume.
    audio.reset();

    ui().ShowPause();
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0);

    // A module created later starts at the listener's volume, here 0, without the page being
    // opened again.
    eng::AudioModule sound(silentAudio());
    EXPECT_FLOAT_EQ(sound.device().masterVolume(), 0);
    page<PausePage>()->OnSoundClick();
    EXPECT_FLOAT_EQ(sound.device().masterVolume(), 1);
    EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1);
}

TEST_F(PageTest, MenuPagesShowTheWalletWhenTheyOpen) {
    addScene("UI");
    StoreManager::SET_COINS(4321);
    open("UI");
    EXPECT_EQ(text("Menu/Coins"), "4321");
    // The menu text was read at 4321; the store page, opened after the change, shows 4321 + 9 =
    // 4330.
    StoreManager::ADDCOINS(9);
    ui().ShowStore();
    EXPECT_EQ(text("Store/Coins"), "4330");
    EXPECT_EQ(visiblePages(), (Pages{"Menu", "Store"}));
    page<StorePage>()->OnHomeClick();
    EXPECT_EQ(visiblePages(), (Pages{"Menu"}));
    ui().ShowSettings();
    EXPECT_EQ(text("Settings/Coins"), "4330");
}
