#pragma once
// The desktop's clipboard. Needs the window's video system; a headless run
// has none and says so instead of pretending.
#include <string>

namespace eng {

class Clipboard {
public:
    // False (with the reason in `error`) when the text could not be placed.
    static bool setText(const std::string& text, std::string* error = nullptr);
    // Empty when there is none or no video system.
    static std::string text();
};

}  // namespace eng
