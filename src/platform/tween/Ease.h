#pragma once
// Easing curves for tweens, looked up by the names game code writes
// ("linear", "easeInOutQuad", "spring", ...; case does not matter).
// Every curve maps 0 to 0 and 1 to 1 exactly; spring, back and elastic
// overshoot in between.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Ease {
public:
    using Function = float (*)(float);

    // Unknown names give linear and log a warning naming the ease.
    static Function byName(std::string_view name);
    // Null when the name is unknown; nothing is logged.
    static Function find(std::string_view name);
    static float evaluate(std::string_view name, float t);
    static const std::vector<std::string>& names();

    static float linear(float t);
};

}  // namespace eng
