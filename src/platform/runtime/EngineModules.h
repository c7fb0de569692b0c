#pragma once
// Installs the engine's modules in frame order (input, physics, tweens and
// animation, interface, audio, rendering) for a headless or windowed run.
#include <memory>

#include "platform/app/CommandLine.h"

namespace eng {

class World;

class EngineModules {
public:
    EngineModules();
    ~EngineModules();
    // False when a windowed run cannot open its window.
    bool install(World& world, const CommandLine& cli);
    // After the last frame: screenshot, closing the window.
    void finish(World& world, const CommandLine& cli);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace eng
