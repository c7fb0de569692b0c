#pragma once
// A block of text laid out inside its rectangle.
#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"

namespace eng {

enum class TextAnchor : int32_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // plain labels let clicks through to whatever lies under them

    std::string text;
    std::string font;       // empty: the default font; else a name under assets/fonts/
    int32_t fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at the rectangle's width
    bool multiLine = true;  // off: line breaks in the text read as spaces and nothing wraps
    bool bold = false;
    float lineSpacing = 1.0f;

    void awake() override;
    void appendOverlay(const OverlayRect& screen, float scale, std::vector<OverlayItem>& out) const override;
};

}  // namespace eng
