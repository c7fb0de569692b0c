#pragma once
// CPU-side triangle mesh and the built-in primitives.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace eng {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    // Primitive sizes, all centred on the origin:
    //   Box      1 x 1 x 1
    //   Cylinder radius 0.5, height 2 along y
    //   Sphere   radius 0.5
    //   Capsule  radius 0.5, height 2 along y (caps included)
    //   Plane    10 x 10 in xz, facing +y
    //   Wedge    1 x 1 x 1 ramp, low edge at z = -0.5 rising to the top at z = +0.5
    //   Quad     1 x 1 in xy, facing -z (towards a camera looking down +z)
    static MeshData primitive(MeshKind kind);
    // The round primitives (cylinder, sphere, capsule) with `segments` around the y axis;
    // primitive() uses kRoundSegments. Other kinds ignore the count.
    static MeshData primitive(MeshKind kind, int segments);
    static constexpr int kRoundSegments = 24;
    static bool isRound(MeshKind kind) {
        return kind == MeshKind::Cylinder || kind == MeshKind::Sphere || kind == MeshKind::Capsule;
    }

    // Radius of the bounding sphere around the origin.
    float boundingRadius() const;
    // Makes every triangle wind the way the renderer treats as front-facing
    // (judged from the vertex normals). Handy for meshes built by hand.
    void orientTriangles();
    // Empty when the mesh can be drawn, else what is wrong with it.
    std::string validate() const;
};

}  // namespace eng
