#pragma once
// The UI in the frame: at frame begin it lays out the canvases and routes this
// frame's touches to the event system; after the updates it advances fades; the
// render module asks it for the overlay with appendOverlay, which ends with the
// player notices so they lie above every canvas. Add it after the InputModule so
// it sees the current frame's input.
#include <vector>

#include "platform/core/Module.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTree.h"

namespace eng {

struct RenderFrame;

class UiModule : public Module {
public:
    // Off: no pointer routing (cut-scenes, the autopilot driving the game directly).
    void setRouting(bool on);
    bool routing() const { return routing_; }

    EventSystem& events() { return events_; }
    const UiTree& tree() const { return tree_; }

    // Appends the UI's items, in drawing order, for a drawable of width x height.
    // The render module calls it while it builds the frame.
    void appendOverlay(RenderFrame& frame, int width, int height);
    void appendOverlay(std::vector<OverlayItem>& out, int width, int height);
    std::vector<OverlayItem> buildOverlay(int width, int height);

    void frameBegin(World& world) override;
    void update(World& world) override;
    void sceneUnloading(World& world) override;

private:
    EventSystem events_;
    UiTree tree_;
    bool routing_ = true;
};

}  // namespace eng
