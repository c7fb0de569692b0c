/*
 * Checks generated meshes by arithmetic alone, with no window or GL context: the winding, normals
 * and size of the primitives, then the messages validate() gives for broken data. Winding is read
 * from the cross product of two triangle edges, whose direction flips when the index order does.
 * The closed shapes are convex, so one inside point per shape is enough to tell outward from
 * inward.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshData.h"

using namespace eng;

namespace {

struct PrimitiveCase {
    MeshKind kind;
    float radius;  // expected bounding radius
    Vec3 inside;   // a point inside the (convex) shape
};

}  // namespace

// Every primitive must be closed the right way round: faces wound the way the
// renderer culls, normals unit length and pointing away from the inside.
TEST(RenderMeshData, PrimitivesFaceOutwardsWithConsistentWinding) {
    // Centre to corner of a unit cube: the root of 3 x 0.5 squared, about 0.866.
    const float halfDiag = std::sqrt(0.75f);
    const PrimitiveCase cases[] = {
        {MeshKind::Box, halfDiag, {0, 0, 0}},
        {MeshKind::Cylinder, std::sqrt(1.25f), {0, 0, 0}},
        {MeshKind::Sphere, 0.5f, {0, 0, 0}},
        {MeshKind::Capsule, 1.0f, {0, 0, 0}},
        {MeshKind::Wedge, halfDiag, {0, -0.3f, 0.3f}},
    };
    // Round shapes at every level of detail the renderer uses.
    for (const PrimitiveCase& c : cases)
    for (int segments : {6, 8, 12, 16, MeshData::kRoundSegments}) {
        // Shapes without curves are checked at one segment count only.
        if (segments != MeshData::kRoundSegments && !MeshData::isRound(c.kind)) continue;
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " at " + std::to_string(segments) + " segments");
        MeshData m = MeshData::primitive(c.kind, segments);
        ASSERT_EQ(m.validate(), "");
        EXPECT_NEAR(m.boundingRadius(), c.radius, 1e-3f);
        for (const MeshVertex& v : m.vertices) EXPECT_NEAR(v.normal.length(), 1.0f, 1e-4f);
        int wrong = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                 d = m.vertices[m.indices[i + 2]].position;
            Vec3 face = cross(b - a, d - a);
            if (face.lengthSquared() < 1e-12f) continue;  // degenerate pole triangles
            Vec3 centre = (a + b + d) / 3.0f;
            // The vector from the inside point to the triangle's centre points outwards, so a face
            // normal that disagrees with it is wound backwards.
            if (dot(face, centre - c.inside) <= 0) ++wrong;
            // Also compares the winding with the stored normal, since a face could be culled
            // correctly and still be lit from the wrong side.
            if (dot(face, m.vertices[m.indices[i]].normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(RenderMeshData, FlatPrimitivesFaceTheDocumentedWay) {
    MeshData plane = MeshData::primitive(MeshKind::Plane);
    MeshData quad = MeshData::primitive(MeshKind::Quad);
    for (const MeshVertex& v : plane.vertices) {
        EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
        EXPECT_LE(std::fabs(v.position.x), 5.0f);
    }
    // The corners lie at x and z of 5, so the radius is the root of 25 + 25, about 7.07.
    EXPECT_NEAR(plane.boundingRadius(), std::sqrt(50.0f), 1e-4f);
    for (size_t i = 0; i < quad.indices.size(); i += 3) {
        Vec3 a = quad.vertices[quad.indices[i]].position, b = quad.vertices[quad.indices[i + 1]].position,
             c = quad.vertices[quad.indices[i + 2]].position;
        EXPECT_LT(cross(b - a, c - a).z, 0) << "quad must face -z";
    }
}

TEST(RenderMeshData, ValidateNamesTheProblem) {
    MeshData m = MeshData::primitive(MeshKind::Box);
    m.indices.push_back(0);
    EXPECT_NE(m.validate().find("multiple of 3"), std::string::npos);
    m = MeshData::primitive(MeshKind::Box);
    m.indices[5] = 100;
    EXPECT_NE(m.validate().find("index 5"), std::string::npos);
    // Index 5 is still out of range here, so the check for an empty mesh has to come before the
    // check of the indices.
    m.vertices.clear();
    EXPECT_NE(m.validate().find("no triangles"), std::string::npos);
    m = MeshData::primitive(MeshKind::Box);
    m.vertices[0].position.x = std::nanf("");
    EXPECT_NE(m.validate().find("finite"), std::string::npos);
}
