#pragma once
// Plain data handed to the Renderer once per frame. Nothing here knows about
// scene objects, so the game, tools and tests can all describe a frame directly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

// Built-in meshes; ids past kCount come from Renderer::uploadMesh.
enum class MeshKind : uint32_t { Box, Cylinder, Sphere, Capsule, Plane, Wedge, Quad, Count };
using MeshId = uint32_t;
constexpr MeshId meshId(MeshKind k) { return static_cast<MeshId>(k); }

constexpr int kLayerCount = 32;

enum class CameraClear : int32_t {
    Sky,         // sky colour or gradient from RenderFrame::sky
    SolidColor,  // RenderCamera::background
    DepthOnly,   // keep colour, clear depth (overlays a second camera)
    Nothing,
};

struct SkySettings {
    bool gradient = false;
    Color zenith = Color::rgb8(84, 132, 196);
    Color horizon = Color::rgb8(178, 204, 230);
    Color ground = Color::rgb8(120, 124, 120);  // below the horizon
};

struct FogSettings {
    bool enabled = false;
    Color color = Color::rgb8(178, 204, 230);
    float start = 50.0f;
    float end = 400.0f;
};

struct SunLight {
    Vec3 direction = Vec3{0.3f, -1.0f, 0.5f};  // direction the light travels
    Color color = Color::white();
    float intensity = 1.0f;
};

struct RenderCamera {
    Mat4 view;
    Mat4 projection;
    Vec3 position;            // world position, for layer cull distances and fog
    // Normalised viewport, origin bottom-left of the drawable, as cameras author it.
    float viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;
    int depth = 0;            // lower depth draws first
    CameraClear clear = CameraClear::Sky;
    Color background = Color::black();
    uint32_t cullingMask = 0xffffffffu;
    // 0 means "up to the far plane".
    std::array<float, kLayerCount> layerCullDistances{};
};

struct MeshInstance {
    MeshId mesh = meshId(MeshKind::Box);
    Mat4 world;
    Color color = Color::white();
    bool lit = true;
    uint8_t layer = 0;
};

enum class FillMethod : int32_t { None, Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right. Vertical: Bottom/Top. Radial: the edge the sweep starts from.
enum class FillOrigin : int32_t { Left, Right, Bottom, Top };
enum class TextAlignH : int32_t { Left, Center, Right };
enum class TextAlignV : int32_t { Top, Middle, Bottom };

struct OverlayRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// One 2D element. Coordinates are drawable pixels with the origin at the
// top-left corner and y growing downwards.
struct OverlayItem {
    enum class Kind : uint8_t { Rect, Image, Text };
    Kind kind = Kind::Rect;
    OverlayRect rect;
    Color color = Color::white();  // fill colour, image tint or text colour
    // Image
    std::string texture;           // path under assets/ (or absolute); empty draws white
    OverlayRect uv{0, 0, 1, 1};    // sub-rectangle of the texture, origin top-left
    bool preserveAspect = false;
    FillMethod fill = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // Text
    std::string text;
    std::string font;              // empty: default font; else a name under assets/fonts/
    bool bold = false;
    int fontSize = 16;             // pixels
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wrap = true;              // wrap words into rect.w
    float lineSpacing = 1.0f;
    // Optional clip rectangle (w or h of 0 disables it).
    OverlayRect clip;
};

struct RenderFrame {
    Color clearColor = Color::rgb8(178, 204, 230);  // used before the first camera and without cameras
    SkySettings sky;
    Color ambient = Color(0.35f, 0.37f, 0.42f);
    SunLight sun;
    FogSettings fog;
    std::vector<RenderCamera> cameras;
    std::vector<MeshInstance> instances;
    std::vector<OverlayItem> overlay;
};

struct RenderStats {
    int drawCalls = 0;
    int instancesDrawn = 0;
    int instancesCulled = 0;
    int64_t triangles = 0;
    int overlayDrawCalls = 0;
};

}  // namespace eng
