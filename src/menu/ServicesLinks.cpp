#include "menu/ServicesLinks.h"

#include "services/PlayServicesController.h"
#include "state/WhenPresent.h"

void ServicesLinks::reportPage(const std::string& pageType, int32_t level, int32_t score) {
    WhenPresent::skipped("AdManager", "RunActions " + pageType);
    // The game-services part of the hub's page actions.
    PlayServicesController* services = PlayServicesController::instance.get();
    if (!services) return;
    if (pageType == "Menu") services->CheckAutoSignIn();
    if (pageType == "LC") {
        services->Check_UnlockAchievement(level);
        if (score >= 1) services->SubmitScoreToLB(score);
    }
}

bool ServicesLinks::showRewardVideoWithCallback(std::function<void(bool)>) {
    WhenPresent::skipped("AdManager", "ShowRewardVideoWithCallback");
    return false;
}

bool ServicesLinks::closeTutorial() {
    WhenPresent::skipped("UI_handlerScript", "CloseTutorial");
    return false;
}
