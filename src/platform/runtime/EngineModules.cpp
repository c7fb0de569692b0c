#include "platform/runtime/EngineModules.h"

#include "platform/app/Log.h"
#include "platform/core/World.h"

namespace eng {

struct EngineModules::State {};

EngineModules::EngineModules() : state_(std::make_unique<State>()) {}
EngineModules::~EngineModules() = default;

bool EngineModules::install(World&, const CommandLine& cli) {
    if (!cli.headless) Log::info("no window module yet: running without a window");
    return true;
}

void EngineModules::finish(World&, const CommandLine& cli) {
    if (!cli.screenshotPath.empty()) Log::warning("--screenshot needs the renderer, which this build does not install yet");
}

}  // namespace eng
