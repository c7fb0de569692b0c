#include "platform/app/NetworkReachability.h"

#include <emscripten.h>

namespace eng {

namespace {

// The page cannot see interfaces or routes; the browser's own guess is the same kind of answer.
EM_JS(int, truckgame_online, (), { return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0; });

}  // namespace

bool NetworkReachability::reachable() { return truckgame_online() != 0; }

}  // namespace eng
