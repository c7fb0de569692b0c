/*
 * Range-checks the level and truck given on the command line and stores them in the static fields
 * of the two menu pages; the first value refused ends the call with a message.
 */
#include "game/LevelChoice.h"

#include "menu/SelectlevelPage.h"
#include "menu/UpgradePage.h"
#include "platform/app/Log.h"

std::string LevelChoice::apply(const eng::CommandLine& cli) {
    if (cli.level) {
        if (*cli.level < 1 || *cli.level > 15) return "--level must be 1 to 15, got " + std::to_string(*cli.level);
        SelectlevelPage::CurrentLevel = *cli.level;
        // The way through the menu passes the showroom, which starts on truck 0.
        UpgradePage::CurrentTruck = 0;
    }
    // Runs after the level block, so a given truck replaces the 0 set there.
    if (cli.truck) {
        if (*cli.truck < 0 || *cli.truck > 9) return "--truck must be 0 to 9, got " + std::to_string(*cli.truck);
        UpgradePage::CurrentTruck = *cli.truck;
    }
    if (cli.level || cli.truck)
        eng::Log::info("level choice: level " + std::to_string(SelectlevelPage::CurrentLevel) + ", truck " +
                       std::to_string(UpgradePage::CurrentTruck));
    return {};
}
