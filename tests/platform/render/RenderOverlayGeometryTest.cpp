/*
 * Checks the triangles built for partly filled overlay rectangles, without a GL context. Each case
 * is turned into a vertex list and measured in two ways: its total area, and whether it covers one
 * given point and leaves out another. The area alone would miss a fill on the wrong side, and the
 * points alone would miss a slightly wrong amount. Positions have y growing downwards, so the
 * bottom of the rectangle has the larger y.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/OverlayRenderer.h"

using namespace eng;

namespace {

using Vertex = OverlayRenderer::Vertex;

// Sums half the absolute cross product of each triple of vertices, so the winding does not matter.
// Overlapping triangles would count twice and show up as too much area. An empty list gives 0.
float area(const std::vector<Vertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        a += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) * 0.5f;
    return a;
}

// A point is inside a triangle when it lies on the same side of all three edges. Both signs are
// accepted, for either winding, and a point exactly on an edge counts as covered.
bool covers(const std::vector<Vertex>& v, float px, float py) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        auto side = [&](const Vertex& a, const Vertex& b) { return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x); };
        float s0 = side(v[i], v[i + 1]), s1 = side(v[i + 1], v[i + 2]), s2 = side(v[i + 2], v[i]);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

struct FillCase {
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    float areaFraction;
    Vec2 filled, empty;  // points relative to the 200 x 100 rect
};

}  // namespace

TEST(RenderOverlayGeometry, FillCoversTheRightPartOfTheRect) {
    // Radial fills start at the origin side and sweep round the centre. From Left, clockwise by
    // 0.75, the sweep passes the top and the right and ends at the bottom, so only the lower left
    // quarter stays empty: (150, 80) is covered and (20, 80) is not.
    const FillCase cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, true, 0.3f, 0.3f, {10, 50}, {100, 50}},
        {FillMethod::Horizontal, FillOrigin::Right, true, 0.3f, 0.3f, {190, 50}, {100, 50}},
        {FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, 0.5f, {100, 90}, {100, 10}},
        {FillMethod::Vertical, FillOrigin::Top, true, 0.5f, 0.5f, {100, 10}, {100, 90}},
        // Radial quarters cover exactly a quarter of any rectangle.
        {FillMethod::Radial360, FillOrigin::Top, true, 0.25f, 0.25f, {150, 25}, {50, 25}},
        {FillMethod::Radial360, FillOrigin::Top, false, 0.25f, 0.25f, {50, 25}, {150, 25}},
        {FillMethod::Radial360, FillOrigin::Bottom, true, 0.5f, 0.5f, {50, 50}, {150, 50}},
        {FillMethod::Radial360, FillOrigin::Left, true, 0.75f, 0.75f, {150, 80}, {20, 80}},
        {FillMethod::Radial360, FillOrigin::Right, false, 0.25f, 0.25f, {190, 10}, {190, 90}},
        {FillMethod::Radial360, FillOrigin::Top, true, 0.0f, 0.0f, {-1, -1}, {100, 20}},
        {FillMethod::Radial360, FillOrigin::Top, true, 1.0f, 1.0f, {1, 1}, {-1, -1}},
    };
    // Neither at the origin nor square, so a forgotten offset or a mix-up of width and height
    // changes the result.
    const OverlayRect rect{20, 30, 200, 100};
    for (const FillCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << int(c.method) << " origin " << int(c.origin)
                                          << " cw " << c.clockwise << " amount " << c.amount);
        OverlayItem item;
        item.kind = OverlayItem::Kind::Image;
        item.fill = c.method;
        item.fillOrigin = c.origin;
        item.fillClockwise = c.clockwise;
        item.fillAmount = c.amount;
        std::vector<Vertex> v;
        OverlayRenderer::buildQuadGeometry(item, rect, {0, 0, 1, 1}, v);
        // For 0.3 the expected area is 0.3 x 200 x 100 = 6000, with one square unit allowed for
        // rounding.
        EXPECT_NEAR(area(v), c.areaFraction * rect.w * rect.h, 1.0f);
        // A negative x means the case has no such point, as for the filled point at amount 0 and
        // the empty point at amount 1.
        if (c.filled.x >= 0) {
            EXPECT_TRUE(covers(v, rect.x + c.filled.x, rect.y + c.filled.y));
        }
        if (c.empty.x >= 0) {
            EXPECT_FALSE(covers(v, rect.x + c.empty.x, rect.y + c.empty.y));
        }
        for (const Vertex& p : v) {
            // Texture coordinates follow the position inside the full rect, so a fill never stretches.
            EXPECT_NEAR(p.u, (p.x - rect.x) / rect.w, 1e-4f);
            EXPECT_NEAR(p.v, (p.y - rect.y) / rect.h, 1e-4f);
        }
    }
}
