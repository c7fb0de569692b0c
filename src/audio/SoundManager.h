#pragma once
// Plays the music of the loaded scene and the effects other parts of the game
// ask for. Sources come from the scene; a missing one plays nothing.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class SoundManager : public eng::Component {
public:
    static inline eng::Handle<SoundManager> staticscript_soundMgr;

    eng::Handle<eng::AudioSource> audio_menu;
    eng::Handle<eng::AudioSource> audio_btn;
    eng::Handle<eng::AudioSource> audio_selectionPage;
    eng::Handle<eng::AudioSource> audio_loading;
    eng::Handle<eng::AudioSource> audio_levelFail;
    eng::Handle<eng::AudioSource> audio_levelWin;
    eng::Handle<eng::AudioSource> audio_Forest;
    eng::Handle<eng::AudioSource> audio_City;
    eng::Handle<eng::AudioSource> audio_levelSelection;
    eng::Handle<eng::AudioSource> crane_sound;
    eng::Handle<eng::AudioSource> load_sound;

    void onEnable() override;
    void onDisable() override;
    void start() override;

    void MenuMusic();
    void InGameMusic();
    void LoadingPage();
    void craneSound();
    void loadSound();
    void ButtonSound();
    void SelectionPage();
    void LevelSelectionPage();
    void LevelWin();
    void LevelFail();

private:
    void logMusicVolume() const;
};
