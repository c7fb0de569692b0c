#include "menu/ServicesLinks.h"

#include "platform/app/Log.h"

namespace {

void skipped(const std::string& owner, const std::string& step) {
    eng::Log::info("---- " + owner + " not present: " + step + " skipped");
}

}  // namespace

bool ServicesLinks::hubPresent() { return false; }

void ServicesLinks::reportPage(const std::string& pageType, int32_t level, int32_t score) {
    skipped("AdManager", "RunActions " + pageType + " " + std::to_string(level) + " " + std::to_string(score));
}

bool ServicesLinks::showRewardVideoWithCallback(std::function<void(bool)>) {
    skipped("AdManager", "ShowRewardVideoWithCallback");
    return false;
}

bool ServicesLinks::closeTutorial() {
    skipped("UI_handlerScript", "CloseTutorial");
    return false;
}
