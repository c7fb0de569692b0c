/*
 * Turns overlay items into one triangle list, cuts it into runs of equal texture and clip, then
 * uploads it once and issues one draw call per run. A successful init has to come before draw,
 * since it builds the shader, atlas, buffer and vertex layout. Rasterised texts stay in texts_
 * between frames, each placed in the shared atlas or in a texture of its own. When a small text
 * finds no room, atlasFull_ tells the next draw to clear the atlas, after which texts are placed
 * again as they are used.
 */
#include "platform/render/OverlayRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/render/Gl.h"

namespace eng {
namespace {

// Converts pixels with y down into clip space with y up. On an 800 x 600 drawable, pixel (400,
// 150) becomes (0, 0.5).
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Texts unused for this many frames lose their texture.
constexpr uint64_t kTextKeepFrames = 240;

using Vertex = OverlayRenderer::Vertex;

// Texture coordinates follow the point's position within `r`, so a partly filled image is cropped,
// not squeezed. With uv.x and uv.w both 0.5, a point a quarter of the way across gets u = 0.625. A
// rectangle without width or height uses the start of its uv range instead of dividing by zero.
Vertex vertexAt(float x, float y, OverlayRect r, OverlayRect uv, Color c) {
    float s = r.w != 0 ? (x - r.x) / r.w : 0;
    float t = r.h != 0 ? (y - r.y) / r.h : 0;
    return {x, y, uv.x + s * uv.w, uv.y + t * uv.h, c.r, c.g, c.b, c.a};
}

// Corners come from `part` but texture coordinates from `full`. Six vertices are written because
// drawing uses no index buffer.
void pushRect(std::vector<Vertex>& out, OverlayRect part, OverlayRect full, OverlayRect uv, Color c) {
    Vertex a = vertexAt(part.x, part.y, full, uv, c);
    Vertex b = vertexAt(part.x + part.w, part.y, full, uv, c);
    Vertex d = vertexAt(part.x + part.w, part.y + part.h, full, uv, c);
    Vertex e = vertexAt(part.x, part.y + part.h, full, uv, c);
    out.insert(out.end(), {a, b, d, a, d, e});
}

// Angle on screen (y down) measured clockwise from straight up.
float screenAngle(float dx, float dy) { return std::atan2(dx, -dy); }

// Builds a fan of triangles around the centre. The rectangle's corners inside the sweep become
// extra cuts, as otherwise a triangle spanning a corner would slice it off.
void pushRadial(std::vector<Vertex>& out, const OverlayItem& item, OverlayRect r, OverlayRect uv) {
    float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
    float start = 0;
    switch (item.fillOrigin) {
        case FillOrigin::Top: start = 0; break;
        case FillOrigin::Right: start = kPi / 2; break;
        case FillOrigin::Bottom: start = kPi; break;
        case FillOrigin::Left: start = 1.5f * kPi; break;
    }
    float sweep = amount * 2 * kPi;
    // A counter-clockwise sweep is stored as a clockwise one that ends at `start`, so a0 never
    // exceeds a1. A quarter from Top then runs from -pi/2 to 0, the upper left.
    float a0 = item.fillClockwise ? start : start - sweep;
    float a1 = a0 + sweep;
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    float cx = r.x + hw, cy = r.y + hh;
    std::vector<float> cuts{a0};
    float corners[4] = {screenAngle(hw, -hh), screenAngle(hw, hh), screenAngle(-hw, hh), screenAngle(-hw, -hh)};
    // Corner angles lie between -pi and pi, but the sweep can reach from -2 pi to 3.5 pi, so whole
    // turns are added to find each match. For a square, half a turn clockwise from Left spans 1.5
    // pi to 2.5 pi and meets the top corners at 1.75 pi and 2.25 pi.
    for (float c : corners)
        for (int k = -2; k <= 2; ++k) {
            float a = c + static_cast<float>(k) * 2 * kPi;
            if (a > a0 && a < a1) cuts.push_back(a);
        }
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(a1);
    // Follows a ray from the centre to the side it meets first, hence the smaller distance. The
    // huge value rules out sides parallel to the ray: in a 100 x 50 rectangle, pointing right
    // gives tx = 50 and ty = 1e30, so the point lies 50 pixels out.
    auto edgePoint = [&](float a) {
        float dx = std::sin(a), dy = -std::cos(a);
        float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return vertexAt(cx + dx * t, cy + dy * t, r, uv, item.color);
    };
    Vertex centre = vertexAt(cx, cy, r, uv, item.color);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        // A corner that nearly coincides with an end of the sweep would add a triangle with no
        // visible area.
        if (cuts[i + 1] - cuts[i] < 1e-6f) continue;
        out.insert(out.end(), {centre, edgePoint(cuts[i]), edgePoint(cuts[i + 1])});
    }
}

// Exact comparison is enough here: a near miss costs one more draw call but doesn't change the
// picture.
bool sameClip(const OverlayRect& a, const OverlayRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

OverlayRenderer::OverlayRenderer(TextureCache& textures, TextRasterizer& text)
    : textures_(textures), text_(text) {}

OverlayRenderer::~OverlayRenderer() {
    for (auto& [key, t] : texts_) TextureCache::destroy(t.own);
    // The names are still 0 if init wasn't called or stopped at the shader.
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

std::string OverlayRenderer::init() {
    std::string err = shader_.build("overlay", kVertex, kFragment);
    if (!err.empty()) return err;
    atlas_.init();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // The offsets of 0, 2 and 4 floats mirror the order of position, uv and colour in Vertex, and
    // the locations mirror kVertex. A change to one needs the same change in the others.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return {};
}

// Appends to `out` without clearing it. An empty fill adds nothing, which draw detects by
// comparing vertex counts.
void OverlayRenderer::buildQuadGeometry(const OverlayItem& item, OverlayRect r, OverlayRect uv,
                                        std::vector<Vertex>& out) {
    float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
    switch (item.fill) {
        case FillMethod::None:
            pushRect(out, r, r, uv, item.color);
            return;
        case FillMethod::Horizontal: {
            if (amount <= 0) return;
            OverlayRect p = r;
            p.w = r.w * amount;
            // The rectangle shrinks towards its origin side. With x = 10, w = 200 and a quarter
            // filled from Right, p.w is 50 and p.x is 160.
            if (item.fillOrigin == FillOrigin::Right) p.x = r.x + r.w - p.w;
            pushRect(out, p, r, uv, item.color);
            return;
        }
        case FillMethod::Vertical: {
            if (amount <= 0) return;
            OverlayRect p = r;
            p.h = r.h * amount;
            // Every origin except Top fills upwards, including the default Left.
            if (item.fillOrigin != FillOrigin::Top) p.y = r.y + r.h - p.h;
            pushRect(out, p, r, uv, item.color);
            return;
        }
        case FillMethod::Radial360:
            if (amount <= 0) return;
            // A full circle covers the whole rectangle, so two triangles replace the fan.
            if (amount >= 1) pushRect(out, r, r, uv, item.color);
            else pushRadial(out, item, r, uv);
            return;
    }
}

const OverlayRenderer::CachedText* OverlayRenderer::placeText(const OverlayItem& item, unsigned& texture) {
    // Without wrapping the width is left at 0, so resizing the rectangle doesn't create another
    // cache entry.
    float wrapWidth = item.wrap ? item.rect.w : 0;
    // The key holds each input passed to rasterize, so a new style option must be added here too.
    // Colour and vertical alignment are left out because they are applied when drawing, letting
    // one image serve them all.
    std::string key = item.text;
    key += '\x1f';
    key += item.font + (item.bold ? "|b|" : "|r|") + std::to_string(item.fontSize) + "|" +
           std::to_string(wrapWidth) + "|" + std::to_string(static_cast<int>(item.alignH)) + "|" +
           std::to_string(item.lineSpacing);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextStyle style{item.font, item.bold, item.fontSize, item.alignH, item.lineSpacing};
        CachedText entry;
        std::string err;
        // A failure isn't cached, so the text is tried and logged again the next time it is drawn.
        if (!text_.rasterize(item.text, style, wrapWidth, entry.image, err)) {
            Log::warning("render: " + err);
            return nullptr;
        }
        it = texts_.emplace(std::move(key), std::move(entry)).first;
    }
    CachedText& t = it->second;
    t.lastUsed = frame_;
    // Texts with their own texture skip the atlas. For the others, a differing generation means
    // that `uv` was never set or refers to an earlier atlas layout; the kept image is then
    // inserted again.
    if (!t.own.id && t.atlasGeneration != atlas_.generation()) {
        if (atlas_.insert(t.image, t.uv)) {
            t.atlasGeneration = atlas_.generation();
        } else {
            // Big blocks live alone; small ones wait for the atlas to be rebuilt next frame.
            bool big = t.image.width > atlas_.size() / 2 || t.image.height > atlas_.size() / 4;
            // With an atlas size of 1024, a block wider than 512 or taller than 256 counts as big.
            // It keeps its own texture and doesn't request a rebuild, which would otherwise recur
            // without making it fit.
            if (!big) atlasFull_ = true;
            t.own = TextureCache::upload(t.image, false);
            t.ownIsTemporary = !big;
            t.uv = {0, 0, 1, 1};
        }
    }
    texture = t.own.id ? t.own.id : atlas_.texture();
    return &t;
}

void OverlayRenderer::evictStaleText() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // draw calls this on every 60th frame, so removal comes a little after the limit: a text
        // last used in frame 100 goes in frame 360.
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            TextureCache::destroy(it->second.own);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void OverlayRenderer::draw(const std::vector<OverlayItem>& items, int width, int height, RenderStats& stats) {
    // This upkeep comes before the early return, so stale texts are dropped even while the overlay
    // is empty.
    ++frame_;
    if (frame_ % 60 == 0) evictStaleText();
    // The atlas may be cleared only here, before any vertices are built. Clearing it midway would
    // invalidate uv values already written for this frame.
    if (atlasFull_) {
        atlas_.clear();
        atlasFull_ = false;
        for (auto& [key, t] : texts_)
            if (t.ownIsTemporary) {
                TextureCache::destroy(t.own);
                t.ownIsTemporary = false;
            }
    }
    if (items.empty() || width <= 0 || height <= 0) return;

    struct Batch {
        unsigned texture;
        OverlayRect clip;
        size_t first, count;
    };
    std::vector<Batch> batches;
    vertices_.clear();
    for (const OverlayItem& item : items) {
        if (item.color.a <= 0) continue;
        size_t before = vertices_.size();
        // Rectangles and atlas texts both use this texture, which lets neighbours of the two kinds
        // share a batch.
        unsigned tex = atlas_.texture();
        if (item.kind == OverlayItem::Kind::Rect || (item.kind == OverlayItem::Kind::Image && item.texture.empty())) {
            buildQuadGeometry(item, item.rect, atlas_.whiteUv(), vertices_);
        } else if (item.kind == OverlayItem::Kind::Image) {
            OverlayRect r = item.rect;
            const TextureInfo& t = textures_.get(item.texture);
            tex = t.id;
            if (item.preserveAspect && t.width > 0 && t.height > 0 && r.w > 0 && r.h > 0 && item.uv.h > 0) {
                // The aspect is that of the visible uv part, not of the whole texture. A 200 x 100
                // texture shown whole in a 100 x 100 rectangle has aspect 2, so the height becomes
                // 50 and y moves down by 25.
                float aspect = (t.width * item.uv.w) / (t.height * item.uv.h);
                if (r.w / r.h > aspect) {
                    float w = r.h * aspect;
                    r.x += (r.w - w) * 0.5f;
                    r.w = w;
                } else {
                    float h = r.w / aspect;
                    r.y += (r.h - h) * 0.5f;
                    r.h = h;
                }
            }
            buildQuadGeometry(item, r, item.uv, vertices_);
        } else {
            if (item.text.empty()) continue;
            const CachedText* t = placeText(item, tex);
            if (!t) continue;
            auto tw = static_cast<float>(t->image.width), th = static_cast<float>(t->image.height);
            float x = item.rect.x, y = item.rect.y;
            // The offset is negative when the text is larger than its rectangle: 140 pixels
            // centred in 100 start 20 to the left and overflow both sides equally.
            if (item.alignH == TextAlignH::Center) x += (item.rect.w - tw) * 0.5f;
            if (item.alignH == TextAlignH::Right) x += item.rect.w - tw;
            if (item.alignV == TextAlignV::Middle) y += (item.rect.h - th) * 0.5f;
            if (item.alignV == TextAlignV::Bottom) y += item.rect.h - th;
            // Whole pixels keep glyphs sharp.
            OverlayRect r{std::round(x), std::round(y), tw, th};
            pushRect(vertices_, r, r, t->uv, item.color);
        }
        size_t added = vertices_.size() - before;
        if (added == 0) continue;
        // Only the last batch is a candidate. Joining an earlier one would draw this item beneath
        // those listed in between.
        if (!batches.empty() && batches.back().texture == tex && sameClip(batches.back().clip, item.clip))
            batches.back().count += added;
        else
            batches.push_back({tex, item.clip, before, added});
    }
    if (batches.empty()) return;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that blending onto an opaque target leaves it opaque.
    // Half-transparent over 1 gives 0.5 + 0.5 = 1, whereas the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    glUniform2f(shader_.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    shader_.set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    // Storage at least doubles when it grows, so a slowly growing overlay doesn't reallocate each
    // frame. The upload below has to fit within this capacity.
    if (bytes > vboCapacity_) {
        vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    for (const Batch& b : batches) {
        bool clip = b.clip.w > 0 && b.clip.h > 0;
        if (clip) {
            glEnable(GL_SCISSOR_TEST);
            // glScissor counts y from the bottom, so the clip is flipped: at height 600, a clip
            // with y = 100 and h = 50 starts at 450.
            glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(height - (b.clip.y + b.clip.h)),
                      static_cast<GLsizei>(b.clip.w), static_cast<GLsizei>(b.clip.h));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.overlayDrawCalls;
    }
    // Depth testing and culling stay off on return, so later drawing has to enable them if it
    // needs them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng
