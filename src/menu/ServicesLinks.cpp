#include "menu/ServicesLinks.h"

#include "state/WhenPresent.h"

void ServicesLinks::reportPage(const std::string& pageType, int32_t, int32_t) {
    WhenPresent::skipped("AdManager", "RunActions " + pageType);
}

bool ServicesLinks::showRewardVideoWithCallback(std::function<void(bool)>) {
    WhenPresent::skipped("AdManager", "ShowRewardVideoWithCallback");
    return false;
}

bool ServicesLinks::closeTutorial() {
    WhenPresent::skipped("UI_handlerScript", "CloseTutorial");
    return false;
}
