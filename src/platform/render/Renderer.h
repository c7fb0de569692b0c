#pragma once
// Draws a RenderFrame: cameras in depth order, instanced meshes with lambert,
// ambient and linear fog, then the 2D overlay. Needs a current GL 3.3 context
// for everything but text measuring.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TextRasterizer.h"

namespace eng {

class OverlayRenderer;
class TextureCache;

constexpr MeshId kInvalidMesh = 0xffffffffu;

class Renderer {
public:
    explicit Renderer(std::string assetDir = TRUCKGAME_ASSET_DIR);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles shaders and uploads the primitives. Empty on success.
    std::string init();
    bool initialized() const { return initialized_; }
    // Returns kInvalidMesh and an error when the data is unusable.
    MeshId uploadMesh(const MeshData& mesh, std::string& error);
    // Local bounding radius of a mesh, 0 for an unknown id.
    float meshRadius(MeshId id) const;

    // `width` x `height`: the drawable size in pixels.
    void render(const RenderFrame& frame, int width, int height);
    const RenderStats& stats() const { return stats_; }

    // The frame just drawn, top row first. Call after render() and before swapping.
    Image readPixels() const;
    // Empty on success, else a message naming the file.
    std::string saveScreenshot(const std::string& path) const;

    // Distinct text blocks holding a texture right now.
    size_t cachedTextCount() const;
    TextRasterizer& text() { return text_; }
    Vec2 measureText(const std::string& text, const TextStyle& style, float wrapWidth = 0) {
        return text_.measure(text, style, wrapWidth);
    }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        float radius = 0;
    };
    struct DrawItem {
        uint64_t key;
        float depth;
        uint32_t instance;
    };
    void renderCamera(const RenderFrame& frame, const RenderCamera& cam, int width, int height);
    void drawSky(const RenderFrame& frame, const RenderCamera& cam);
    void drawBatches(const RenderFrame& frame, const std::vector<DrawItem>& items, bool blend);
    void bindInstanceAttributes(size_t firstInstance);
    static GpuMesh upload(const MeshData& mesh);

    std::string assetDir_;
    bool initialized_ = false;
    TextRasterizer text_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<OverlayRenderer> overlay_;
    ShaderProgram meshShader_;
    ShaderProgram skyShader_;
    unsigned skyVao_ = 0;
    unsigned instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<GpuMesh> meshes_;
    // Coarser copies of the round primitives, chosen by their size on screen.
    std::array<std::vector<GpuMesh>, static_cast<size_t>(MeshKind::Count)> roundLods_;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<float> instanceData_;
    std::vector<bool> warnedMesh_;
    RenderStats stats_;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace eng
