/*
 * Turns a text component into one overlay item, converting its font size from canvas units to
 * pixels and splitting the nine-way anchor into horizontal and vertical alignment. A font size of
 * zero or less is reported on awake and skipped when drawing.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"

namespace eng {

ENG_ENUM(TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
         {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8});

ENG_COMPONENT(Text) {
    r.base<Graphic>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("multiLine", &Text::multiLine)
        .field("bold", &Text::bold)
        .field("lineSpacing", &Text::lineSpacing);
}

void Text::awake() {
    if (fontSize <= 0)
        Log::warning("Text on " + gameObject().path() + ": fontSize must be above 0, got " + std::to_string(fontSize) +
                     "; the text is not drawn");
}

void Text::appendOverlay(const OverlayRect& screen, float scale, std::vector<OverlayItem>& out) const {
    if (text.empty() || fontSize <= 0) return;
    OverlayItem item;
    item.kind = OverlayItem::Kind::Text;
    item.rect = screen;
    item.color = drawColor();
    item.text = text;
    // Works on the item's copy, so the component's own text keeps its line breaks.
    if (!multiLine) std::replace(item.text.begin(), item.text.end(), '\n', ' ');
    item.font = font;
    item.bold = bold;
    // Size 14 at scale 0.5 gives 7. The floor of 1 matters for a pop-up growing from nothing,
    // where rounding would give 0.
    item.fontSize = std::max(1, static_cast<int>(std::lround(float(fontSize) * scale)));
    // Anchors count row by row, three to a row: MiddleRight is 5, so column 2 and row 1. The casts
    // need both alignment enums to count left to right and top to bottom.
    int a = std::clamp(static_cast<int>(alignment), 0, 8);
    item.alignH = static_cast<TextAlignH>(a % 3);
    item.alignV = static_cast<TextAlignV>(a / 3);
    item.wrap = wrap && multiLine;
    item.lineSpacing = lineSpacing > 0 ? lineSpacing : 1.0f;
    out.push_back(std::move(item));
}

}  // namespace eng
