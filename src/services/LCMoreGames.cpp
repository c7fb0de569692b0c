/*
 * Shows one picture tile per opening and opens the link that belongs to it. CreateMGList takes the
 * picture count and fills the tiles, so it has to run before Open for the turn to advance. The
 * last index shown lives in the preferences, which carries the turn across starts.
 */
#include "services/LCMoreGames.h"

#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/UiImage.h"
#include "services/RemoteSettings.h"
#include "state/PrefKeys.h"

void LCMoreGames::awake() {
    instance = this;
    IsCreatedMGList = false;
    gameObject().setActive(false);
}

void LCMoreGames::CreateMGList(int32_t count) {
    MgListCount = count;
    IsCreatedMGList = true;
    const RemoteSettings* hub = RemoteSettings::published;
    if (!hub) return;
    // Stops at the shorter list, so surplus pictures or surplus tiles are ignored.
    for (size_t i = 0; i < hub->MgImgList.size() && i < MGList.size(); ++i) {
        eng::GameObject* tile = MGList[i].get();
        eng::UiImage* img = tile ? tile->getComponent<eng::UiImage>() : nullptr;
        if (img) img->sprite = hub->MgImgList[i];
    }
}

void LCMoreGames::Open() {
    const RemoteSettings* hub = RemoteSettings::published;
    if (!hub || hub->MgImgList.empty()) return;
    gameObject().setActive(true);
    // Hides all tiles first, so the one from the last opening does not stay beside the new one.
    for (auto& tile : MGList)
        if (eng::GameObject* t = tile.get()) t->setActive(false);
    SetMGList();
}

void LCMoreGames::SetMGList() {
    if (MGList.empty()) return;
    int32_t i = eng::Preferences::instance().getInt(PrefKeys::LastShownMGIndex.name, PrefKeys::LastShownMGIndex.absent) + 1;
    // With 3 pictures and 2 stored, the next index is 3 and wraps to 0. A count still at 0 also
    // gives 0.
    if (i >= MgListCount || i < 0) i = 0;
    // A tile list shorter than the pictures has nothing to show for the rest.
    if (static_cast<size_t>(i) < MGList.size())
        if (eng::GameObject* t = MGList[static_cast<size_t>(i)].get()) t->setActive(true);
    eng::Preferences::instance().setInt(PrefKeys::LastShownMGIndex.name, i);
}

void LCMoreGames::Close() { gameObject().setActive(false); }

void LCMoreGames::MGBtnClick(int32_t index) {
    const RemoteSettings* hub = RemoteSettings::published;
    // The index comes from the button's data, so it is checked against the links actually loaded.
    if (!hub || index < 0 || static_cast<size_t>(index) >= hub->MgLinkToList.size()) {
        eng::Log::info("---- more games: no link for tile " + std::to_string(index));
        return;
    }
    eng::AppServices::instance().openUrl(hub->MgLinkToList[static_cast<size_t>(index)]);
}

ENG_COMPONENT(LCMoreGames) {
    r.field("MGList", &LCMoreGames::MGList)
        .method("Open", &LCMoreGames::Open)
        .method("Close", &LCMoreGames::Close)
        .method("MGBtnClick", &LCMoreGames::MGBtnClick);
}
