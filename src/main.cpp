#include <cstdlib>
#include <memory>

#include "game/Autopilot.h"
#include "game/LevelChoice.h"
#include "game/RemoteSettingsPrint.h"
#include "game/SceneSwitchTimer.h"
#include "menu/SelectlevelPage.h"
#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/runtime/GameRunner.h"

int main(int argc, char** argv) {
    // Static: in a browser page the frames run after main has handed over to the page.
    static eng::GameRunner runner;
    static std::unique_ptr<Autopilot> autopilot;
    static RemoteSettingsPrint settingsPrint;
    runner.setGameSetup([&](eng::World& world, eng::SceneManager& scenes, const eng::CommandLine& cli) {
        world.addModule<SceneSwitchTimer>(scenes);
        if (std::string err = LevelChoice::apply(cli); !err.empty()) {
            eng::Log::error(err);
            runner.setExitCode(2);
            eng::AppServices::instance().requestQuit();
            return;
        }
        if (cli.printRemoteSettings) {
            runner.setFrameHook([&](eng::World& world) {
                if (settingsPrint.afterFrame(world)) return true;
                runner.setExitCode(settingsPrint.exitCode());
                return false;
            });
            return;
        }
        // A level chosen on the command line opens straight in its own theme unless a scene is named.
        const bool straightToLevel = cli.level && cli.scene.empty();
        if (straightToLevel) runner.setFirstScene(SelectlevelPage::sceneOfLevel(*cli.level));
        if (!cli.autopilot) return;
        const char* env = std::getenv("TRUCKGAME_ASSETS");
        const std::string assets = env && *env ? env : TRUCKGAME_ASSET_DIR;
        const int level = SelectlevelPage::CurrentLevel;
        // Started from the boot scene, the autopilot plays the way a player would: through the menu.
        const bool fromBoot = cli.scene.empty() && !straightToLevel;
        const std::string route = !cli.routePath.empty() ? cli.routePath
                                  : fromBoot             ? assets + "/autopilot/loop.json"
                                                         : Autopilot::defaultRoute(assets, level);
        std::string err;
        autopilot = Autopilot::load(route, level, err);
        if (!autopilot) {
            eng::Log::error(err);
            runner.setExitCode(2);
            eng::AppServices::instance().requestQuit();
            return;
        }
        runner.setFrameHook([&](eng::World& world) {
            if (autopilot->afterFrame(world)) return true;
            runner.setExitCode(autopilot->exitCode());
            return false;
        });
    });
    return runner.run(argc, argv);
}
