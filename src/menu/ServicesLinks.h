#pragma once
// Stand-ins for owners that later work builds: the services hub (AdManager:
// page reports and rewarded videos) and the HUD controller (UI_handlerScript:
// closing the tutorial). Each behaves as its owner's absent instance would.
#include <cstdint>
#include <functional>
#include <string>

class ServicesLinks {
public:
    ServicesLinks() = delete;

    // AdManager.instance RunActions(PageType::<pageType>, level, score); pageType is the
    // enumerator's name ("Menu", "InGame", "LC", "LF", "PreLF", ...).
    static void reportPage(const std::string& pageType, int32_t level, int32_t score);
    // AdManager.instance ShowRewardVideoWithCallback(done). False when there is no hub,
    // and then `done` is never called.
    static bool showRewardVideoWithCallback(std::function<void(bool success)> done);
    // UI_handlerScript.Instance CloseTutorial(). False when there is no HUD controller.
    static bool closeTutorial();
};
