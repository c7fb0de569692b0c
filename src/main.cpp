#include "game/LevelChoice.h"
#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/runtime/GameRunner.h"

int main(int argc, char** argv) {
    eng::GameRunner runner;
    runner.setGameSetup([&runner](eng::World&, eng::SceneManager&, const eng::CommandLine& cli) {
        if (std::string err = LevelChoice::apply(cli); !err.empty()) {
            eng::Log::error(err);
            runner.setExitCode(2);
            eng::AppServices::instance().requestQuit();
        }
    });
    return runner.run(argc, argv);
}
