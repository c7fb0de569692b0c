/*
 * Calls frame() back to back until it returns false, then finish().
 */
#include "platform/runtime/GameRunner.h"

namespace eng {

int GameRunner::loop() {
    while (frame()) {
    }
    return finish();
}

}  // namespace eng
