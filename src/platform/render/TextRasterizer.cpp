/*
 * Finds fonts, breaks text into lines, measures it and draws it into an RGBA image through
 * SDL_ttf. measure() and rasterize() both get their lines from layoutLines(), so a measured size
 * matches the drawn picture. font() turns a style into an open font by way of resolveFontPath().
 * Paths, open fonts and measured sizes are cached in members, and missing fonts are logged once.
 */
#include "platform/render/TextRasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "platform/app/Log.h"

namespace eng {
namespace {

const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The error_code overload reports an unreadable path as false instead of throwing.
bool isFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// Length in bytes of the UTF-8 sequence starting with `c`.
size_t utf8Length(unsigned char c) {
    // The lead byte's top bits give the length: 0xE2 >> 4 is 0xe, so 3 bytes. A stray continuation
    // byte counts as 1, so a loop over broken text still advances.
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xe) return 3;
    if ((c >> 3) == 0x1e) return 4;
    return 1;
}

}  // namespace

TextRasterizer::TextRasterizer(std::string assetDir) : assetDir_(std::move(assetDir)) {
    if (TTF_Init() != 0) {
        Log::error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    ready_ = true;
}

// Fonts must be closed before TTF_Quit(). A null entry stands for a font that failed to open.
TextRasterizer::~TextRasterizer() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

std::string TextRasterizer::resolveFontPath(const std::string& name, bool bold) {
    auto key = std::make_pair(name, bold);
    auto it = resolved_.find(key);
    if (it != resolved_.end()) return it->second;
    std::string path = findFontFile(name, bold);
    resolved_.emplace(key, path);
    return path;
}

// Returns the first candidate that exists, so the order of the list is the order of preference. A
// missing bold file falls back to the regular one of the same name before the default font is
// tried.
std::string TextRasterizer::findFontFile(const std::string& name, bool bold) {
    std::string dir = assetDir_ + "/fonts/";
    std::vector<std::string> candidates;
    if (name.empty()) {
        if (bold) candidates.push_back(dir + "default-bold.ttf");
        candidates.push_back(dir + "default.ttf");
        candidates.push_back(bold ? kDefaultBoldFont : kDefaultFont);
    } else {
        std::filesystem::path p(name);
        // replace_extension() changes p itself, so later checks build a new path from name. A bold
        // "menu.ttf" is looked up as "menu-Bold.ttf".
        std::string stem = p.has_extension() ? p.replace_extension().string() : name;
        if (bold) {
            if (std::filesystem::path(name).is_absolute()) candidates.push_back(stem + "-Bold.ttf");
            candidates.push_back(dir + stem + "-Bold.ttf");
        }
        if (std::filesystem::path(name).is_absolute()) candidates.push_back(name);
        candidates.push_back(dir + name);
        candidates.push_back(dir + stem + ".ttf");
        candidates.push_back(dir + stem + ".otf");
    }
    for (const std::string& c : candidates)
        if (isFile(c)) return c;
    if (!name.empty()) {
        if (warned_.insert(name).second)
            Log::warning("text: font '" + name + "' not found under " + dir + ", using the default font");
        // An empty name takes the first branch above and cannot get here again, so the recursion
        // ends after one step.
        return resolveFontPath({}, bold);
    }
    return bold ? kDefaultBoldFont : kDefaultFont;
}

TTF_Font* TextRasterizer::font(const TextStyle& style) {
    if (!ready_) return nullptr;
    std::string path = resolveFontPath(style.font, style.bold);
    // The cache key uses the clamped size, so sizes beyond the limits share one font.
    int size = std::clamp(style.size, 1, 512);
    auto key = std::make_pair(path, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f && warned_.insert(path).second)
        Log::error("text: cannot open font " + path + ": " + TTF_GetError());
    // A failed open is cached as null too, so it is not tried again on every call.
    fonts_.emplace(key, f);
    return f;
}

int TextRasterizer::lineWidth(TTF_Font* f, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy wrapping: words join the line while it fits, otherwise the line is emitted. Spaces
// between words on one line are kept as written, while those at a line start, at a break or at the
// end are dropped.
void TextRasterizer::wrapParagraph(TTF_Font* f, const std::string& para, float width,
                                   std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
        size_t spaceEnd = para.find_first_not_of(' ', i);
        if (spaceEnd == std::string::npos) break;
        size_t wordEnd = para.find(' ', spaceEnd);
        if (wordEnd == std::string::npos) wordEnd = para.size();
        std::string spaces = para.substr(i, spaceEnd - i);
        std::string word = para.substr(spaceEnd, wordEnd - spaceEnd);
        i = wordEnd;
        std::string candidate = line.empty() ? word : line + spaces + word;
        if (lineWidth(f, candidate) <= width) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) out.push_back(std::move(line));
        // A moved-from string has unspecified contents, so it is cleared before reuse.
        line.clear();
        // A single word wider than the box: break it between characters.
        size_t c = 0;
        // Also handles an ordinary word that starts a new line. If three characters fit, "abcdef"
        // emits "abc" and leaves "def" in line, so the next word can follow it.
        while (c < word.size()) {
            size_t n = utf8Length(static_cast<unsigned char>(word[c]));
            std::string next = line + word.substr(c, n);
            // The empty check gives each line at least one character, even in a box narrower than
            // a single glyph.
            if (!line.empty() && lineWidth(f, next) > width) {
                out.push_back(std::move(line));
                line = word.substr(c, n);
            } else {
                line = std::move(next);
            }
            c += n;
        }
    }
    // Runs for an empty paragraph as well, which keeps blank lines in the output.
    out.push_back(std::move(line));
}

std::vector<std::string> TextRasterizer::layoutLines(const std::string& text, const TextStyle& style,
                                                     float wrapWidth) {
    std::vector<std::string> lines;
    TTF_Font* f = font(style);
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Drops the carriage return of a CRLF line ending so it is not drawn.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (f && wrapWidth > 0)
            wrapParagraph(f, para, wrapWidth, lines);
        else
            lines.push_back(para);
        // The test comes after the push, so text ending in a newline gets a final empty line.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

float TextRasterizer::lineHeight(const TextStyle& style) {
    TTF_Font* f = font(style);
    if (!f) return static_cast<float>(style.size);
    return std::round(static_cast<float>(TTF_FontLineSkip(f)) * std::max(style.lineSpacing, 0.1f));
}

Vec2 TextRasterizer::measure(const std::string& text, const TextStyle& style, float wrapWidth) {
    TTF_Font* f = font(style);
    if (!f || text.empty()) return {0, 0};
    // The key holds what affects the size. Alignment is left out because it only moves lines
    // within the box.
    std::string key = text + '\x1f' + style.font + (style.bold ? "|b|" : "|r|") + std::to_string(style.size) + "|" +
                      std::to_string(wrapWidth) + "|" + std::to_string(style.lineSpacing);
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    // Bounds the memory for text that keeps changing, such as counters, by dropping the whole
    // cache.
    if (measured_.size() > 4096) measured_.clear();
    std::vector<std::string> lines = layoutLines(text, style, wrapWidth);
    int w = 0;
    for (const std::string& l : lines) w = std::max(w, lineWidth(f, l));
    float lh = lineHeight(style);
    // The last line counts its full font height instead of the line step: three lines with step 20
    // and height 18 give 2 * 20 + 18 = 58.
    float h = lh * static_cast<float>(lines.size() - 1) + static_cast<float>(TTF_FontHeight(f));
    Vec2 size{static_cast<float>(w), h};
    measured_.emplace(std::move(key), size);
    return size;
}

bool TextRasterizer::rasterize(const std::string& text, const TextStyle& style, float wrapWidth,
                               Image& out, std::string& error) {
    TTF_Font* f = font(style);
    if (!f) {
        error = "text: no usable font for '" + style.font + "'";
        return false;
    }
    std::vector<std::string> lines = layoutLines(text, style, wrapWidth);
    Vec2 size = measure(text, style, wrapWidth);
    // Empty text measures 0 by 0 and becomes a single transparent pixel.
    out.width = std::max(1, static_cast<int>(size.x));
    out.height = std::max(1, static_cast<int>(std::ceil(size.y)));
    out.pixels.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    // Colour is white everywhere and only alpha carries the glyph shape, so tinting or filtering
    // does not bring in dark edges.
    for (size_t i = 0; i < out.pixels.size(); i += 4) out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = 255;
    float lh = lineHeight(style);
    for (size_t li = 0; li < lines.size(); ++li) {
        if (lines[li].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[li].c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        // RGBA32 means bytes in the order R, G, B, A on any platform, so the coverage is at byte 3
        // of each pixel.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) continue;
        int x0 = 0;
        // Lines are aligned within the widest measured line, not within wrapWidth.
        if (style.alignH == TextAlignH::Center) x0 = (out.width - rgba->w) / 2;
        if (style.alignH == TextAlignH::Right) x0 = out.width - rgba->w;
        int y0 = static_cast<int>(std::round(lh * static_cast<float>(li)));
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            int ty = y0 + y;
            if (ty < 0 || ty >= out.height) continue;
            // A surface row may be longer than its pixels, so rows are stepped by pitch.
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= out.width) continue;
                uint8_t& a = out.pixels[(static_cast<size_t>(ty) * out.width + tx) * 4 + 3];
                // Tight line spacing can make lines overlap; taking the larger alpha keeps a later
                // line's empty pixels from erasing the one above.
                a = std::max(a, row[x * 4 + 3]);
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    return true;
}

}  // namespace eng
