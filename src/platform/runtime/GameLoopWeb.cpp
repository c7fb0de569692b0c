#include <emscripten.h>

#include <string>

#include "platform/app/Log.h"
#include "platform/runtime/GameRunner.h"

namespace eng {

struct BrowserLoop {
    static void frame(void* self) {
        auto* runner = static_cast<GameRunner*>(self);
        if (runner->frame()) return;
        emscripten_cancel_main_loop();
        const int code = runner->finish();
        Log::info("the game ended with exit code " + std::to_string(code));
        // Tells the page (and a test driving it) that the run is over.
        EM_ASM({ if (Module.onGameExit) Module.onGameExit($0); }, code);
    }
};

// The page draws on the browser's frame callback: a loop of our own would never give
// the browser a chance to show a frame, deliver a tap or finish a download. Never
// returns: main stops here and the page calls us from now on.
int GameRunner::loop() {
    emscripten_set_main_loop_arg(BrowserLoop::frame, this, 0, true);
    return 0;
}

}  // namespace eng
