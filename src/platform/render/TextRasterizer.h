#pragma once
// Fonts through SDL2_ttf: measuring, word wrapping and rasterising text into
// white-on-transparent images that the overlay tints. Needs no GL context, so
// UI layout can measure text in headless runs.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

struct TextStyle {
    std::string font;  // empty: default; else a name or file under assets/fonts/, or an absolute path
    bool bold = false;
    int size = 16;
    TextAlignH alignH = TextAlignH::Left;
    float lineSpacing = 1.0f;
};

class TextRasterizer {
public:
    // `assetDir` is where fonts/ is looked for.
    explicit TextRasterizer(std::string assetDir);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool ready() const { return ready_; }
    // Lines after breaking at '\n' and, when wrapWidth > 0, between words
    // (a word wider than the box is broken between characters).
    std::vector<std::string> layoutLines(const std::string& text, const TextStyle& style, float wrapWidth);
    // Size in pixels of the laid-out block.
    Vec2 measure(const std::string& text, const TextStyle& style, float wrapWidth);
    float lineHeight(const TextStyle& style);
    // White glyphs with coverage in alpha, lines aligned inside the block.
    // Returns false (and an error) when no font can be opened.
    bool rasterize(const std::string& text, const TextStyle& style, float wrapWidth, Image& out,
                   std::string& error);
    // File that `style` ends up using (after fallbacks).
    std::string resolveFontPath(const std::string& name, bool bold);

private:
    std::string findFontFile(const std::string& name, bool bold);

    TTF_Font* font(const TextStyle& style);
    int lineWidth(TTF_Font* f, const std::string& s);
    void wrapParagraph(TTF_Font* f, const std::string& para, float width, std::vector<std::string>& out);

    std::string assetDir_;
    bool ready_ = false;
    std::map<std::pair<std::string, bool>, std::string> resolved_;
    // UI layout measures the same strings every frame.
    std::map<std::string, Vec2> measured_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> warned_;
};

}  // namespace eng
