/*
 * Starts the music that matches the active scene's name and offers one method per effect. Playback
 * goes through the play helper, which skips a handle that holds no source. The static handle gives
 * access to the registered manager, and the methods are also registered by name. Music and effects
 * keep separate sources, so starting one does not by itself stop another.
 */
#include "audio/SoundManager.h"

#include <cstdio>

#include "platform/app/Log.h"
#include "platform/audio/AudioListener.h"
#include "platform/scene/SceneManager.h"

namespace {

// Without a SceneManager the name is empty, which matches none of the compared names, so no scene
// music starts.
std::string sceneName() {
    eng::SceneManager* scenes = eng::SceneManager::instance();
    return scenes ? scenes->activeScene().name : std::string();
}

void play(eng::Handle<eng::AudioSource>& source) {
    if (eng::AudioSource* s = source.get()) s->play();
}

void stop(eng::Handle<eng::AudioSource>& source) {
    if (eng::AudioSource* s = source.get()) s->stop();
}

}  // namespace

void SoundManager::onEnable() {
    // The first manager to be enabled keeps the slot while it is filled.
    if (!staticscript_soundMgr) staticscript_soundMgr = this;
}

// Clears whatever is registered, even another manager: a second manager leaving
// the scene silences the first until it is enabled again.
void SoundManager::onDisable() { staticscript_soundMgr = nullptr; }

// A scene with any other name starts silently; music then needs a direct call to one of the
// methods.
void SoundManager::start() {
    const std::string scene = sceneName();
    if (scene == "UI") {
        MenuMusic();
        eng::Log::info("KK_SOUND");
    } else if (scene == "City1" || scene == "Village1") {
        InGameMusic();
    } else if (scene == "LoadingScene") {
        LoadingPage();
    }
}

// Logs the listener's volume, not that of a music source: 1 is written as Musics1.00. The snprintf
// call cuts the text to the buffer if it should ever be longer.
void SoundManager::logMusicVolume() const {
    char line[48];
    std::snprintf(line, sizeof line, "Musics%.2f", static_cast<double>(eng::AudioListener::volume()));
    eng::Log::info(line);
}

void SoundManager::MenuMusic() {
    logMusicVolume();
    play(audio_menu);
}

// Looks the scene up again because it can be called apart from start; outside the two named scenes
// it does nothing.
void SoundManager::InGameMusic() {
    const std::string scene = sceneName();
    if (scene == "City1") play(audio_City);
    else if (scene == "Village1") play(audio_Forest);
}

void SoundManager::LoadingPage() { play(audio_loading); }

void SoundManager::craneSound() {
    logMusicVolume();
    play(crane_sound);
    // Set on every call, so a volume changed on the source in the meantime does not last past the
    // next crane sound.
    if (eng::AudioSource* s = crane_sound.get()) s->setVolume(0.6f);
}

void SoundManager::loadSound() {
    logMusicVolume();
    play(load_sound);
    // Quieter than the crane's 0.6, and likewise set again on each call.
    if (eng::AudioSource* s = load_sound.get()) s->setVolume(0.3f);
}

void SoundManager::ButtonSound() { play(audio_btn); }
void SoundManager::SelectionPage() { play(audio_selectionPage); }
void SoundManager::LevelSelectionPage() { play(audio_levelSelection); }

// Only the forest music stops; city music plays on under the jingle.
void SoundManager::LevelWin() {
    play(audio_levelWin);
    stop(audio_Forest);
}

// Mirrors LevelWin with the other jingle. Within this class only InGameMusic starts the forest
// music again.
void SoundManager::LevelFail() {
    play(audio_levelFail);
    stop(audio_Forest);
}

ENG_COMPONENT(SoundManager) {
    r.field("audio_menu", &SoundManager::audio_menu)
        .field("audio_btn", &SoundManager::audio_btn)
        .field("audio_selectionPage", &SoundManager::audio_selectionPage)
        .field("audio_loading", &SoundManager::audio_loading)
        .field("audio_levelFail", &SoundManager::audio_levelFail)
        .field("audio_levelWin", &SoundManager::audio_levelWin)
        .field("audio_Forest", &SoundManager::audio_Forest)
        .field("audio_City", &SoundManager::audio_City)
        .field("audio_levelSelection", &SoundManager::audio_levelSelection)
        .field("crane_sound", &SoundManager::crane_sound)
        .field("load_sound", &SoundManager::load_sound)
        .method("MenuMusic", &SoundManager::MenuMusic)
        .method("InGameMusic", &SoundManager::InGameMusic)
        .method("LoadingPage", &SoundManager::LoadingPage)
        .method("craneSound", &SoundManager::craneSound)
        .method("loadSound", &SoundManager::loadSound)
        .method("ButtonSound", &SoundManager::ButtonSound)
        .method("SelectionPage", &SoundManager::SelectionPage)
        .method("LevelSelectionPage", &SoundManager::LevelSelectionPage)
        .method("LevelWin", &SoundManager::LevelWin)
        .method("LevelFail", &SoundManager::LevelFail);
}
