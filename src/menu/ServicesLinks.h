#pragma once
// The pages' links to classes that later work owns: the services hub
// (AdManager: page reports and rewarded videos) and the HUD controller
// (UI_handlerScript: closing the tutorial). Until the owner exists each link
// behaves as for an absent optional object: it logs that the step was skipped.
#include <cstdint>
#include <functional>
#include <string>

class ServicesLinks {
public:
    ServicesLinks() = delete;

    // AdManager.instance present?
    static bool hubPresent();
    // AdManager.instance RunActions(PageType::<pageType>, level, score); pageType is the
    // enumerator's name ("Menu", "InGame", "LC", "LF", "PreLF", ...).
    static void reportPage(const std::string& pageType, int32_t level, int32_t score);
    // AdManager.instance ShowRewardVideoWithCallback(done). False when there is no hub,
    // and then `done` is never called.
    static bool showRewardVideoWithCallback(std::function<void(bool success)> done);
    // UI_handlerScript.Instance CloseTutorial(). False when there is no HUD controller.
    static bool closeTutorial();
};
