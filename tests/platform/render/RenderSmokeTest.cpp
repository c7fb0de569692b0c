/*
 * Draws small scenes through the real renderer and judges them by the pixels that come back. A
 * test fills a RenderFrame with cameras, mesh instances or overlay items, draws it, and probes the
 * image at points well inside or outside the expected shapes. Where pixels cannot tell, as with
 * batching, culling and triangle counts, renderer_->stats() is read; it describes the latest draw,
 * so it has to be read before the next one. Frames are often edited and drawn again, so earlier
 * settings stay in force until overwritten.
 */
#include <filesystem>

#include "RenderGlFixture.h"
#include "platform/app/Log.h"

using namespace eng;

namespace {

// Sums red, green and blue and leaves alpha out, so black gives 0 and white 3 * 255 = 765. A
// threshold of 700 therefore means nearly white.
int brightness(const Image& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return p[0] + p[1] + p[2];
}

}  // namespace

TEST_F(RenderGl, KnownSceneHasSkyBoxRectangleAndText) {
    RenderFrame f;
    f.clearColor = Color::rgb8(40, 80, 160);
    f.cameras.push_back(camera());
    f.instances.push_back(box({0, 0, 0}, Color::rgb8(220, 30, 30)));
    OverlayItem rect;
    rect.rect = {10, 10, 60, 30};
    rect.color = Color::rgb8(20, 200, 40);
    f.overlay.push_back(rect);
    OverlayItem bg;
    bg.rect = {150, 190, 160, 40};
    bg.color = Color::black();
    f.overlay.push_back(bg);
    OverlayItem text;
    text.kind = OverlayItem::Kind::Text;
    text.rect = bg.rect;
    text.text = "HELLO";
    text.fontSize = 28;
    text.bold = true;
    text.alignH = TextAlignH::Center;
    text.alignV = TextAlignV::Middle;
    f.overlay.push_back(text);

    Image img = draw(f);
    ASSERT_EQ(img.width, kWidth);
    EXPECT_TRUE(pixelNear(img, kWidth / 2, kHeight / 2, 220, 30, 30));
    EXPECT_TRUE(pixelNear(img, 5, kHeight - 5, 40, 80, 160));
    EXPECT_TRUE(pixelNear(img, 300, 20, 40, 80, 160));
    EXPECT_TRUE(pixelNear(img, 40, 25, 20, 200, 40));
    EXPECT_TRUE(pixelNear(img, 152, 192, 0, 0, 0));  // the text's box corner stays black
    int lit = 0;
    // The loops cover exactly the text rectangle, x 150 to 309 and y 190 to 229. The comparison
    // adds 1 per pixel above 600, so lit is a pixel count, not a sum of brightness.
    for (int y = 190; y < 230; ++y)
        for (int x = 150; x < 310; ++x) lit += brightness(img, x, y) > 600;
    EXPECT_GT(lit, 150) << "no white glyph pixels in the text box";
    // Centred text leaves the box edges empty.
    for (int y = 190; y < 230; ++y) EXPECT_LT(brightness(img, 155, y), 100);
}

TEST_F(RenderGl, SunLightsFacesTowardItAndFogTintsDistance) {
    RenderFrame f;
    f.clearColor = Color::black();
    f.ambient = Color(0.2f, 0.2f, 0.2f);
    f.sun.direction = {0, 0, 1};  // travelling away from the camera: lights the faces it sees
    f.cameras.push_back(camera());
    f.instances.push_back(box({-1, 0, 0}, Color::white(), true));
    // Same box lit from behind: only ambient reaches the visible face.
    Image front = draw(f);
    f.sun.direction = {0, 0, -1};
    Image back = draw(f);
    int cx = kWidth / 2 - 40, cy = kHeight / 2;
    EXPECT_GT(brightness(front, cx, cy), 700);
    // An ambient of 0.2 on a white face gives about 0.2 * 765 = 153. The bounds 250 and 60 on
    // either side catch sunlight on a face turned away and a missing ambient term.
    EXPECT_LT(brightness(back, cx, cy), 250);
    EXPECT_GT(brightness(back, cx, cy), 60) << "ambient light is missing";

    f.sun.direction = {0, 0, 1};
    f.fog = {true, Color::rgb8(0, 255, 0), 1, 20};
    // This red wall at z 200 lies far past the fog's last value, 20, so none of its own colour may
    // be left. Its 60 by 60 scale keeps it over the centre at that distance.
    f.instances = {box({0, 0, 200}, Color::rgb8(255, 0, 0), false, {60, 60, 1})};
    Image fogged = draw(f);
    EXPECT_TRUE(pixelNear(fogged, kWidth / 2, kHeight / 2, 0, 255, 0));
    f.instances = {box({0, 0, -3.5f}, Color::rgb8(255, 0, 0), false)};
    Image near = draw(f);
    EXPECT_TRUE(pixelNear(near, kWidth / 2, kHeight / 2, 255, 0, 0));
}

// The full camera at depth 0 must clear to blue first, then the left camera at depth 1 paints its
// half yellow. Drawn in list order, the full camera would come second and its clear would wipe out
// the yellow at x 20.
TEST_F(RenderGl, CamerasDrawInDepthOrderInsideTheirViewports) {
    RenderFrame f;
    f.clearColor = Color::rgb8(0, 0, 255);
    RenderCamera left = camera();
    left.viewportW = 0.5f;
    left.clear = CameraClear::SolidColor;
    left.background = Color::rgb8(255, 255, 0);
    left.depth = 1;
    RenderCamera full = camera();
    full.depth = 0;
    f.cameras = {left, full};  // listed out of order on purpose
    Image img = draw(f);
    EXPECT_TRUE(pixelNear(img, 20, 120, 255, 255, 0));
    EXPECT_TRUE(pixelNear(img, 300, 120, 0, 0, 255));

    // A depth-only camera keeps the colour below and adds its own geometry.
    RenderCamera overlayCam = camera();
    overlayCam.depth = 5;
    overlayCam.clear = CameraClear::DepthOnly;
    overlayCam.cullingMask = 1u << 3;
    f.cameras = {full, overlayCam};
    MeshInstance onLayer3 = box({1.5f, 0, 0}, Color::rgb8(255, 0, 255));
    onLayer3.layer = 3;
    f.instances = {onLayer3};
    // f.cameras holds copies, so this change counts only once full is stored again below. With
    // layer 3 masked out of full, the magenta box can reach the picture only through overlayCam.
    full.cullingMask = ~(1u << 3);
    f.cameras[0] = full;
    img = draw(f);
    int bx = kWidth / 2 + 62;
    EXPECT_TRUE(pixelNear(img, bx, 120, 255, 0, 255));
    EXPECT_TRUE(pixelNear(img, 20, 120, 0, 0, 255));
}

// Two separate reasons drop an instance here. farBox is on layer 2, which is limited to 10 units,
// and lies beyond that; behind is outside the view. nearBox shares the limited layer but is close
// enough, and farOther is as far away as farBox but on layer 0, so 2 are drawn and 2 culled.
TEST_F(RenderGl, LayerCullDistanceAndFrustumDropInstances) {
    RenderFrame f;
    f.clearColor = Color::black();
    RenderCamera cam = camera();
    cam.layerCullDistances[2] = 10;
    f.cameras = {cam};
    MeshInstance nearBox = box({-1.5f, 0, 0}, Color::white());
    nearBox.layer = 2;
    MeshInstance farBox = box({3, 0, 10}, Color::white(), false, {2, 2, 2});
    farBox.layer = 2;
    MeshInstance farOther = farBox;
    farOther.layer = 0;
    farOther.world = Mat4::trs({-3, 0, 10}, {}, {2, 2, 2});
    MeshInstance behind = box({0, 0, -20}, Color::white());
    f.instances = {nearBox, farBox, farOther, behind};
    Image img = draw(f);
    const RenderStats& s = renderer_->stats();
    EXPECT_EQ(s.instancesDrawn, 2);
    EXPECT_EQ(s.instancesCulled, 2);
    EXPECT_GT(brightness(img, kWidth / 2 - 50, 120), 700);
    EXPECT_LT(brightness(img, kWidth / 2 + 44, 120), 30);  // far box on layer 2 is culled
    EXPECT_GT(brightness(img, kWidth / 2 - 44, 100), 700); // far box on layer 0 is not
}

TEST_F(RenderGl, InstancesOfOneMeshShareADrawCall) {
    RenderFrame f;
    f.cameras = {camera({0, 5, -30}, Quat::euler(10, 0, 0))};
    // Lays out 10 rows of 20. The integer division i / 20 gives the row, so i = 39 stands at x 9,
    // z 1. Odd numbers become spheres, which makes 100 boxes and 100 spheres.
    for (int i = 0; i < 200; ++i) {
        MeshInstance m = box({float(i % 20) - 10, 0, float(i / 20)}, Color::rgb8(200, 100, 50), true);
        if (i % 2) m.mesh = meshId(MeshKind::Sphere);
        f.instances.push_back(m);
    }
    MeshInstance glass = box({0, 2, 0}, Color(0.5f, 0.5f, 1, 0.5f));
    f.instances.push_back(glass);
    draw(f);
    EXPECT_EQ(renderer_->stats().instancesDrawn, 201);
    // One call for the opaque boxes, one for the spheres and one for the glass. The glass is a box
    // too, but its alpha of 0.5 needs blending, so it cannot join the opaque ones.
    EXPECT_EQ(renderer_->stats().drawCalls, 3);
}

// A scale of -1 on one axis reverses the triangles' winding, so plain back-face culling would drop
// the near faces and show the inside of the far ones. Ambient is black, so the brightness at the
// centre has to come from the sun.
TEST_F(RenderGl, MirroredInstancesKeepTheirOutsideFaces) {
    RenderFrame f;
    f.clearColor = Color::black();
    f.ambient = Color(0, 0, 0);
    f.sun.direction = {0, 0, 1};
    f.cameras = {camera()};
    f.instances = {box({0, 0, 0}, Color::white(), true, {-1, 1, 1})};
    Image img = draw(f);
    EXPECT_GT(brightness(img, kWidth / 2, kHeight / 2), 700);
}

TEST_F(RenderGl, SkyGradientFollowsViewDirection) {
    RenderFrame f;
    f.sky.gradient = true;
    f.sky.zenith = Color::rgb8(0, 0, 255);
    f.sky.horizon = Color::rgb8(255, 255, 255);
    f.sky.ground = Color::rgb8(0, 255, 0);
    f.cameras = {camera({0, 0, 0}, Quat::euler(-80, 0, 0))};  // pitched up
    Image up = draw(f);
    // The camera is pitched 80 degrees, not 90, so a little of the white horizon may still mix
    // into the blue; hence the wide tolerance of 60.
    EXPECT_TRUE(pixelNear(up, kWidth / 2, kHeight / 2, 0, 0, 255, 60));
    f.cameras = {camera({0, 0, 0}, Quat::euler(80, 0, 0))};
    Image down = draw(f);
    EXPECT_TRUE(pixelNear(down, kWidth / 2, kHeight / 2, 0, 255, 0, 10));
    f.cameras = {camera({0, 0, 0})};
    Image level = draw(f);
    EXPECT_TRUE(pixelNear(level, kWidth / 2, kHeight / 2 - 2, 255, 255, 255, 40));
}

// The sky goes in after the opaque meshes: it must still leave them alone and lie under
// whatever is translucent.
TEST_F(RenderGl, SkyFillsOnlyWhatMeshesLeaveAndShowsThroughGlass) {
    RenderFrame f;
    f.sky.gradient = true;
    f.sky.zenith = f.sky.horizon = f.sky.ground = Color::rgb8(0, 0, 255);
    f.cameras = {camera()};
    MeshInstance glass = box({1.5f, 0, 0}, Color(1, 0, 0, 0.5f));
    glass.mesh = meshId(MeshKind::Quad);
    f.instances = {box({-1.5f, 0, 0}, Color::rgb8(0, 255, 0)), glass};
    Image img = draw(f);
    EXPECT_TRUE(pixelNear(img, kWidth / 2 - 70, kHeight / 2, 0, 255, 0));
    EXPECT_TRUE(pixelNear(img, kWidth / 2 + 70, kHeight / 2, 128, 0, 128, 3));
    EXPECT_TRUE(pixelNear(img, kWidth / 2, 10, 0, 0, 255));
    // Nothing but sky: drawn all the same.
    f.instances.clear();
    EXPECT_TRUE(pixelNear(draw(f), kWidth / 2, kHeight / 2, 0, 0, 255));
}

// Far round shapes draw fewer triangles, and their outline stays where the true circle is.
TEST_F(RenderGl, RoundShapesTakeTrianglesByTheirSizeOnScreen) {
    RenderFrame f;
    f.clearColor = Color::black();
    f.cameras = {camera({0, 0, 0})};
    // Replaces the whole instance list, so the triangle count read after a call belongs to this
    // one sphere.
    auto sphereAt = [&](float z, float size) {
        MeshInstance m = box({0, 0, z}, Color::white(), false, {size, size, size});
        m.mesh = meshId(MeshKind::Sphere);
        f.instances = {m};
        return draw(f);
    };
    sphereAt(2, 1);
    const int64_t nearTriangles = renderer_->stats().triangles;
    struct Case {
        float z, size;
    };
    // Projected radius 2, 8 and 20 pixels: the coarsest, a middle and a fine level.
    const float pixelsPerUnit = (kHeight / 2.0f) / std::tan(30 * kPi / 180);
    for (float radiusPx : {2.0f, 8.0f, 20.0f}) {
        // Works back from pixels to world size: a length covers pixelsPerUnit / z pixels per unit,
        // for a vertical view angle of 60 degrees, and the factor 2 turns the radius into a width.
        // In a picture 240 high, pixelsPerUnit is about 207.8, so radius 8 needs a size of 2 * 8 *
        // 40 / 207.8 = 3.08.
        const float z = 40, size = 2 * radiusPx * z / pixelsPerUnit;
        Image img = sphereAt(z, size);
        EXPECT_LT(renderer_->stats().triangles, nearTriangles) << radiusPx << " px";
        int covered = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) covered += brightness(img, x, y) > 380;
        // The count may be off by half a pixel along the rim, plus 2. Radius 8 gives an area of
        // 201 and a rim of 50, so the error allowed is about 27 pixels.
        const float area = kPi * radiusPx * radiusPx, rim = 2 * kPi * radiusPx;
        EXPECT_NEAR(covered, area, 0.5f * rim + 2) << radiusPx << " px";
    }
    f.instances = {box({0, 0, 40}, Color::white())};
    draw(f);
    EXPECT_EQ(renderer_->stats().triangles, 12);
}

TEST_F(RenderGl, OverlayFillsAndMissingTextureFallBackToTint) {
    RenderFrame f;
    f.clearColor = Color::black();
    OverlayItem bar;
    bar.kind = OverlayItem::Kind::Image;
    bar.rect = {0, 0, 200, 20};
    bar.color = Color::rgb8(255, 0, 0);
    bar.texture = "no/such/file.png";
    bar.fill = FillMethod::Horizontal;
    bar.fillOrigin = FillOrigin::Right;
    // A quarter of the 200 pixel bar, counted from the right, is x 150 to 200, so the probe at 190
    // is red and the one at 140 black.
    bar.fillAmount = 0.25f;
    OverlayItem dial = bar;
    dial.rect = {0, 40, 100, 100};
    // The dial's centre is (50, 90). A quarter turn clockwise from the top covers (80, 60) but
    // neither (20, 60) on the left nor (80, 120) below.
    dial.fill = FillMethod::Radial360;
    dial.fillOrigin = FillOrigin::Top;
    dial.fillAmount = 0.25f;
    dial.color = Color(0, 1, 0, 0.5f);
    f.overlay = {bar, dial};
    Log::Capture log;
    Image img = draw(f);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no/such/file.png")) << log.dump();
    EXPECT_TRUE(pixelNear(img, 190, 10, 255, 0, 0));
    EXPECT_TRUE(pixelNear(img, 140, 10, 0, 0, 0));
    EXPECT_TRUE(pixelNear(img, 80, 60, 0, 128, 0, 3));  // top-right quarter, half alpha
    EXPECT_TRUE(pixelNear(img, 20, 60, 0, 0, 0));
    EXPECT_TRUE(pixelNear(img, 80, 120, 0, 0, 0));
    EXPECT_EQ(renderer_->stats().overlayDrawCalls, 1);
}

TEST_F(RenderGl, OverlayImageFromPngAndScreenshotRoundTrip) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(TRUCKGAME_BINARY_DIR) / "render-test";
    fs::create_directories(dir);
    Image checker;
    checker.width = checker.height = 2;
    // RGBA pixels row by row from the top: red, green, then blue, white. Stretched to 100 by 100
    // each covers 50 by 50, and the probes sit 15 pixels in from the corners, away from the seams
    // where filtering could mix neighbours.
    checker.pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ASSERT_EQ(checker.savePng((dir / "checker.png").string()), "");

    RenderFrame f;
    f.clearColor = Color::black();
    OverlayItem img;
    img.kind = OverlayItem::Kind::Image;
    img.texture = (dir / "checker.png").string();
    img.rect = {100, 50, 100, 100};
    f.overlay = {img};
    // Calls render and swap itself so that the screenshot falls between them: OpenGL leaves the
    // back buffer's contents undefined after a swap.
    renderer_->render(f, kWidth, kHeight);
    std::string shot = (dir / "shot.png").string();
    ASSERT_EQ(renderer_->saveScreenshot(shot), "");
    window_->swap();

    Image back;
    ASSERT_EQ(back.loadFile(shot), "");
    ASSERT_EQ(back.width, kWidth);
    EXPECT_TRUE(pixelNear(back, 115, 65, 255, 0, 0, 20));
    EXPECT_TRUE(pixelNear(back, 185, 65, 0, 255, 0, 20));
    EXPECT_TRUE(pixelNear(back, 115, 135, 0, 0, 255, 20));
    EXPECT_TRUE(pixelNear(back, 185, 135, 255, 255, 255, 20));
    EXPECT_TRUE(pixelNear(back, 50, 50, 0, 0, 0));

    std::string err = renderer_->saveScreenshot("/no/such/dir/shot.png");
    EXPECT_NE(err.find("/no/such/dir/shot.png"), std::string::npos) << err;
}

TEST_F(RenderGl, TextTexturesAreReusedWhileTheTextIsUnchanged) {
    RenderFrame f;
    OverlayItem t;
    t.kind = OverlayItem::Kind::Text;
    t.rect = {0, 0, 200, 50};
    t.text = "Speed 42 km/h";
    f.overlay = {t};
    draw(f);
    // The baseline is taken after the first draw, when the text is already cached. Repeated draws
    // must add nothing; one changed digit adds one entry, with the old one still counted.
    size_t before = renderer_->cachedTextCount();
    for (int i = 0; i < 5; ++i) draw(f);
    EXPECT_EQ(renderer_->cachedTextCount(), before);
    f.overlay[0].text = "Speed 43 km/h";
    draw(f);
    EXPECT_EQ(renderer_->cachedTextCount(), before + 1);
}

TEST_F(RenderGl, UploadedMeshDrawsAndBadMeshIsRefused) {
    MeshData tri;
    tri.vertices = {{{-1, -1, 0}, {0, 0, -1}, {}}, {{1, -1, 0}, {0, 0, -1}, {}}, {{0, 1, 0}, {0, 0, -1}, {}}};
    tri.indices = {0, 1, 2};
    tri.orientTriangles();
    std::string err;
    MeshId id = renderer_->uploadMesh(tri, err);
    ASSERT_NE(id, kInvalidMesh) << err;
    RenderFrame f;
    f.clearColor = Color::black();
    f.cameras = {camera()};
    MeshInstance m = box({}, Color::rgb8(0, 200, 200));
    m.mesh = id;
    MeshInstance unknown = m;
    unknown.mesh = 9999;
    f.instances = {m, unknown};
    Log::Capture log;
    Image img = draw(f);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "unknown mesh id 9999")) << log.dump();
    EXPECT_TRUE(pixelNear(img, kWidth / 2, kHeight / 2 + 20, 0, 200, 200));

    MeshData bad = tri;
    // Index 7 lies outside the three vertices 0 to 2, so the upload is refused and the message
    // names the offending index.
    bad.indices = {0, 1, 7};
    EXPECT_EQ(renderer_->uploadMesh(bad, err), kInvalidMesh);
    EXPECT_NE(err.find("vertex 7"), std::string::npos) << err;
}

TEST_F(RenderGl, TextsAndRectanglesBatchUntilTheAtlasOverflows) {
    RenderFrame f;
    f.clearColor = Color::black();
    auto label = [](std::string s, float x, float y, int size) {
        OverlayItem t;
        t.kind = OverlayItem::Kind::Text;
        t.rect = {x, y, 300, 60};
        t.text = std::move(s);
        t.fontSize = size;
        return t;
    };
    OverlayItem panel;
    panel.rect = {0, 0, 320, 100};
    panel.color = Color::rgb8(30, 30, 90);
    f.overlay = {panel, label("Fuel", 10, 10, 20), panel, label("Cargo", 10, 40, 20)};
    // The list holds copies of panel, so the second one is moved in place. Rectangles and texts
    // alternate, yet one draw call has to serve both kinds.
    f.overlay[2].rect = {0, 200, 320, 40};
    Image img = draw(f);
    EXPECT_EQ(renderer_->stats().overlayDrawCalls, 1);
    EXPECT_TRUE(pixelNear(img, 300, 90, 30, 30, 90));

    // Far more distinct text than one page holds: the overflow still shows.
    f.overlay.clear();
    // These labels lie left of the picture, so only LAST leaves ink, but their 400 different texts
    // still compete for room in the atlas.
    for (int i = 0; i < 400; ++i) f.overlay.push_back(label("Offscreen label " + std::to_string(i), -2000, 0, 40));
    f.overlay.push_back(label("LAST", 20, 120, 40));
    for (int frame = 0; frame < 3; ++frame) {
        img = draw(f);
        int ink = 0;
        for (int y = 120; y < 180; ++y)
            for (int x = 20; x < 140; ++x) ink += img.at(x, y)[0] > 200;
        EXPECT_GT(ink, 200) << "frame " << frame;
        EXPECT_GT(renderer_->stats().overlayDrawCalls, 1);
    }
}

TEST_F(RenderGl, TranslucentInstancesBlendFarToNear) {
    RenderFrame f;
    f.clearColor = Color::black();
    f.cameras = {camera()};
    MeshInstance nearQuad = box({0, 0, 0}, Color(0, 0, 1, 0.5f));
    nearQuad.mesh = meshId(MeshKind::Quad);
    nearQuad.world = Mat4::trs({0, 0, 0}, {}, {3, 3, 1});
    MeshInstance farQuad = nearQuad;
    farQuad.world = Mat4::trs({0, 0, 2}, {}, {6, 6, 1});
    farQuad.color = Color(1, 0, 0, 0.5f);
    MeshInstance solid = box({0, 0, 4}, Color::rgb8(0, 255, 0), false, {20, 20, 1});
    f.instances = {nearQuad, farQuad, solid};  // near first: the renderer must reorder
    // If the two quads were blended as listed, blue would go on first and red over it, giving
    // (128, 64, 64) at the centre instead of the colour checked below.
    Image img = draw(f);
    // green, then red at half, then blue at half: (64, 64, 128)
    EXPECT_TRUE(pixelNear(img, kWidth / 2, kHeight / 2, 64, 64, 128, 3));
    // Outside the near quad only red covers the green.
    EXPECT_TRUE(pixelNear(img, kWidth / 2 + 75, kHeight / 2, 128, 128, 0, 3));
}
