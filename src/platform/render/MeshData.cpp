/*
 * Builds the primitive meshes and offers the checks and measurements that work on any triangle
 * mesh. Flat shapes are assembled from quads and triangles, round ones by turning a profile about
 * the y axis. The builders append vertices with outward normals but pay no attention to winding;
 * primitive() settles that at the end through orientTriangles(), so a new shape needs correct
 * normals above all.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Corners must run round the outline, because the two triangles share the a-c diagonal. Vertices
// are added fresh for each quad, so neighbouring faces keep separate normals and hard edges.
void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // Indices are relative to what the mesh already holds, which lets several pieces be appended
    // to one mesh.
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 1}});
    m.vertices.push_back({b, n, {1, 1}});
    m.vertices.push_back({c, n, {1, 0}});
    m.vertices.push_back({d, n, {0, 0}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void addTriangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 1}});
    m.vertices.push_back({b, n, {1, 1}});
    m.vertices.push_back({c, n, {0.5f, 0}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

MeshData box() {
    MeshData m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        // u and v stay the same for both signs, so opposite faces start with the same winding and
        // one of them is turned later by orientTriangles(). The six faces give 24 vertices and 36
        // indices.
        for (float s : {-1.0f, 1.0f}) {
            Vec3 n, u, v;
            if (axis == 0) { n = {s, 0, 0}; u = {0, 0, 1}; v = {0, 1, 0}; }
            if (axis == 1) { n = {0, s, 0}; u = {1, 0, 0}; v = {0, 0, 1}; }
            if (axis == 2) { n = {0, 0, s}; u = {1, 0, 0}; v = {0, 1, 0}; }
            Vec3 c = n * h;
            addQuad(m, c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
        }
    }
    return m;
}

// Grid of (rings+1) x (segments+1) vertices from a profile: for each ring a
// radius and height, plus the profile normal in (radial, y).
struct ProfilePoint {
    // v is the texture coordinate down the profile; (nr, ny) is turned about the axis together
    // with the point.
    float radius, y, nr, ny, v;
};

// Sweeps the profile round the y axis, making one row of vertices per profile point and joining
// neighbouring rows with two triangles per segment.
void addLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (const ProfilePoint& p : profile) {
        // The last column repeats the first position with u = 1 instead of 0; sharing one vertex
        // would squeeze the whole texture backwards into the final segment.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * static_cast<float>(s) / segments;
            float cx = std::cos(a), cz = std::sin(a);
            m.vertices.push_back({{p.radius * cx, p.y, p.radius * cz},
                                  Vec3{p.nr * cx, p.ny, p.nr * cz}.normalized(),
                                  {static_cast<float>(s) / segments, p.v}});
        }
    }
    auto row = static_cast<uint32_t>(segments + 1);
    // Written as r + 1 < size so an empty profile does not wrap the unsigned count.
    for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // With 24 segments a row is 25 vertices, so the first cell uses base, base + 1, base +
            // 25 and base + 26.
            uint32_t a = base + r * row + s, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    }
}

// A flat fan with its own rim vertices, so a cylinder's cap does not share the radial normals of
// its side. The rim also repeats its first point: at 24 segments the last triangle uses centre +
// 24 and centre + 25.
void addDisc(MeshData& m, float y, float radius, float ny, int segments) {
    auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / segments;
        float cx = std::cos(a), cz = std::sin(a);
        m.vertices.push_back({{radius * cx, y, radius * cz}, {0, ny, 0}, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f}});
    }
    for (int s = 0; s < segments; ++s)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

MeshData cylinder(int seg) {
    MeshData m;
    addLathe(m, {{0.5f, -1, 1, 0, 1}, {0.5f, 1, 1, 0, 0}}, seg);
    addDisc(m, 1, 0.5f, 1, seg);
    addDisc(m, -1, 0.5f, -1, seg);
    return m;
}

// Appends rings + 1 profile points, poles and equator included. `rings` must be at least 1 because
// it divides; the callers pass 2 or more.
void addHemisphereRings(std::vector<ProfilePoint>& out, float yCentre, float radius, bool top,
                        int rings, float vFrom, float vTo) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / rings;
        // Latitude from the pole (top) or from the equator (bottom) so the rings run downwards.
        float lat = top ? (kPi / 2) * (1 - t) : -(kPi / 2) * t;
        // On a sphere the normal is the direction from its centre, so the same cosine and sine
        // serve for both position and normal. For the top half with 8 rings, i = 4 lies at 45
        // degrees.
        float c = std::cos(lat), s = std::sin(lat);
        out.push_back({radius * c, yCentre + radius * s, c, s, lerp(vFrom, vTo, t)});
    }
}

// Rings per hemisphere follow the segments (8 at 24), so the facets stay square.
MeshData sphere(int seg) {
    MeshData m;
    std::vector<ProfilePoint> p;
    const int rings = std::max(2, seg / 3);
    addHemisphereRings(p, 0, 0.5f, true, rings, 0, 0.5f);
    // Both halves contain the equator; dropping one copy avoids a band of zero height. At 24
    // segments that leaves 8 + 9 = 17 rows.
    p.pop_back();
    addHemisphereRings(p, 0, 0.5f, false, rings, 0.5f, 1);
    addLathe(m, p, seg);
    return m;
}

MeshData capsule(int seg) {
    MeshData m;
    std::vector<ProfilePoint> p;
    const int rings = std::max(2, seg / 4);
    addHemisphereRings(p, 0.5f, 0.5f, true, rings, 0, 0.25f);
    // Here both equators stay, at y = 0.5 and y = -0.5: the band addLathe() puts between them is
    // the straight wall, covering v from 0.25 to 0.75.
    addHemisphereRings(p, -0.5f, 0.5f, false, rings, 0.75f, 1);
    addLathe(m, p, seg);
    return m;
}

// Two triangles: lighting and fog are worked out per pixel, so inner vertices change nothing.
MeshData plane() {
    MeshData m;
    addQuad(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    return m;
}

MeshData wedge() {
    MeshData m;
    const float h = 0.5f;
    Vec3 bl{-h, -h, -h}, br{h, -h, -h}, fl{-h, -h, h}, fr{h, -h, h};
    Vec3 tl{-h, h, h}, tr{h, h, h};
    addQuad(m, bl, br, fr, fl, {0, -1, 0});
    addQuad(m, fl, fr, tr, tl, {0, 0, 1});
    // The slope rises equally in y and z, so its normal is (0, 1, -1) scaled to unit length. The
    // ramp has no face at z = -0.5, where its height is zero.
    addQuad(m, bl, br, tr, tl, Vec3{0, 1, -1}.normalized());
    addTriangle(m, bl, fl, tl, {-1, 0, 0});
    addTriangle(m, br, fr, tr, {1, 0, 0});
    return m;
}

MeshData quad() {
    MeshData m;
    addQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

}  // namespace

MeshData MeshData::primitive(MeshKind kind) { return primitive(kind, kRoundSegments); }

MeshData MeshData::primitive(MeshKind kind, int segments) {
    MeshData m;
    // Fewer than three segments would not enclose any volume.
    segments = std::max(segments, 3);
    switch (kind) {
        case MeshKind::Box: m = box(); break;
        case MeshKind::Cylinder: m = cylinder(segments); break;
        case MeshKind::Sphere: m = sphere(segments); break;
        case MeshKind::Capsule: m = capsule(segments); break;
        case MeshKind::Plane: m = plane(); break;
        case MeshKind::Wedge: m = wedge(); break;
        case MeshKind::Quad: m = quad(); break;
        // Count is no shape: the mesh stays empty, and validate() reports that it has no
        // triangles.
        case MeshKind::Count: break;
    }
    m.orientTriangles();
    return m;
}

float MeshData::boundingRadius() const {
    float r = 0;
    // Compares squared lengths and takes one root at the end; the unit box gives sqrt(0.75), about
    // 0.87. An empty mesh gives 0.
    for (const MeshVertex& v : vertices) r = std::max(r, v.position.lengthSquared());
    return std::sqrt(r);
}

void MeshData::orientTriangles() {
    // Front faces are those whose cross(b - a, c - a) points along the outward
    // normal; the renderer sets its front-face winding to match.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Indices are used unchecked here, so they must already be in range; for a mesh built by
        // hand, validate() can confirm that first.
        const MeshVertex& a = vertices[indices[i]];
        const MeshVertex& b = vertices[indices[i + 1]];
        const MeshVertex& c = vertices[indices[i + 2]];
        Vec3 face = cross(b.position - a.position, c.position - a.position);
        // Summing the three normals gives a fair outward direction on curved surfaces too.
        // Swapping two corners reverses the winding; a triangle without area gives 0 and is left
        // alone.
        if (dot(face, a.normal + b.normal + c.normal) < 0) std::swap(indices[i + 1], indices[i + 2]);
    }
}

std::string MeshData::validate() const {
    if (vertices.empty() || indices.empty()) return "mesh has no triangles";
    // Indices are read in threes, so a remainder would mean an incomplete last triangle.
    if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= vertices.size())
            return "index " + std::to_string(i) + " refers to vertex " + std::to_string(indices[i]) +
                   " of " + std::to_string(vertices.size());
    // One NaN or infinite coordinate is enough to refuse the mesh; the first problem found is the
    // one reported.
    for (const MeshVertex& v : vertices)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
            return "mesh has a vertex that is not a finite number";
    return {};
}

}  // namespace eng
