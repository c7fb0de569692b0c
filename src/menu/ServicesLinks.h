#pragma once
// The tutorial's link to the HUD controller (UI_handlerScript: closing the
// tutorial), which later work builds; it behaves as that owner's absent instance would.
class ServicesLinks {
public:
    ServicesLinks() = delete;
    // UI_handlerScript.Instance CloseTutorial(). False when there is no HUD controller.
    static bool closeTutorial();
};
