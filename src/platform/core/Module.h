#pragma once

namespace eng {

class World;

// An engine subsystem plugged into the frame (input, physics, tweens, render...).
// Hooks run in the frame order written down in docs/engine-core.md; modules run
// in the order they were added.
class Module {
public:
    virtual ~Module() = default;
    virtual void frameBegin(World&) {}    // before starts and fixed steps: input
    virtual void fixedStep(World&) {}     // after the components' fixedUpdate: physics and its events
    virtual void update(World&) {}        // after the components' update: tweens, animation
    virtual void lateUpdate(World&) {}    // after the components' lateUpdate
    virtual void render(World&) {}        // after destruction and scene switches
    virtual void frameEnd(World&) {}      // last: saving
    virtual void sceneUnloading(World&) {}
};

}  // namespace eng
