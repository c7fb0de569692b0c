#pragma once
// Draws the 2D overlay list in order, merging neighbours that share a texture
// and clip into one draw call. Rectangles and texts share one atlas page, so a
// typical HUD is a handful of calls. Needs a current GL context.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextAtlas.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextureCache.h"

namespace eng {

class OverlayRenderer {
public:
    OverlayRenderer(TextureCache& textures, TextRasterizer& text);
    ~OverlayRenderer();
    OverlayRenderer(const OverlayRenderer&) = delete;
    OverlayRenderer& operator=(const OverlayRenderer&) = delete;

    std::string init();
    // `width` x `height` is the drawable in pixels.
    void draw(const std::vector<OverlayItem>& items, int width, int height, RenderStats& stats);
    size_t cachedTextCount() const { return texts_.size(); }

    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    // Triangles covering the visible part of a filled (or plain) image, in
    // list order; exposed so fill shapes can be checked without a context.
    static void buildQuadGeometry(const OverlayItem& item, OverlayRect rect, OverlayRect uv,
                                  std::vector<Vertex>& out);

private:
    struct CachedText {
        Image image;              // kept so the atlas can be rebuilt without rasterising again
        OverlayRect uv;
        unsigned atlasGeneration = ~0u;
        TextureInfo own;          // texts too big for the atlas, or placed while it was full
        bool ownIsTemporary = false;
        uint64_t lastUsed = 0;
    };
    // Texture id and rectangle for a text, rasterising it on first use.
    const CachedText* placeText(const OverlayItem& item, unsigned& texture);
    void evictStaleText();

    TextureCache& textures_;
    TextRasterizer& text_;
    ShaderProgram shader_;
    TextAtlas atlas_;
    bool atlasFull_ = false;
    unsigned vao_ = 0, vbo_ = 0;
    size_t vboCapacity_ = 0;
    uint64_t frame_ = 0;
    std::unordered_map<std::string, CachedText> texts_;
    std::vector<Vertex> vertices_;
};

}  // namespace eng
