#pragma once
// The local backend's leaderboard and achievements screens, drawn above the
// game's pages. While one shows it takes the pointer; a click or the back key
// closes it.
#include <vector>

#include "platform/render/RenderFrame.h"

namespace eng {

class GameServicesScreen {
public:
    // True when a screen is showing (the pointer is then its own).
    static bool handleInput();
    static void appendOverlay(std::vector<OverlayItem>& out, int width, int height);
};

}  // namespace eng
