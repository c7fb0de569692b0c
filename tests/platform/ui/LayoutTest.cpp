/*
 * Checks the path from canvas settings and RectTransforms to the overlay items that get drawn. A
 * canvas derives its scale from the screen size, rects are laid out in canvas units with y upward
 * from the bottom left, and buildOverlay multiplies them by the scale and flips y into top-left
 * pixels. The screen size therefore has to be given, by setScreenSize or through buildOverlay,
 * before results are read. Unusable settings in a scene give warnings and fallbacks, not a failed
 * load.
 */
#include <cmath>

#include "UiFixture.h"
#include "platform/app/Log.h"
#include "platform/scene/SceneLoader.h"

using namespace eng;

namespace {

void expectRect(const UiRect& got, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

}  // namespace

TEST_F(UiTest, AnchorsAndPivotsAtTwoWindowSizes) {
    Canvas* c = canvas("hud");
    // The scale becomes height / 720, so a 1000x1000 screen gives 1000 / 720 = 1.389 and a canvas
    // of 720x720 units.
    c->matchWidthOrHeight = 1;  // follow the height
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        UiRect at1280x720, at1000x1000;  // canvas 1280x720, then canvas 720x720
    };
    // A rect's size is the anchor span plus size; its corner is the point the pivot picks between
    // the anchors, plus pos, minus pivot times the rect's size. For the bottom bar on 1280x720 the
    // width is 1280 - 100 = 1180, the left edge 640 - 590 = 50 and y is 0 + 30. For the pivot at
    // top-left, x is 320 + 5 and y is 360 + 5 - 40 = 325.
    const std::vector<Case> cases = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {590, 310, 100, 100}, {310, 310, 100, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 50}, {1070, 650, 200, 50}, {510, 650, 200, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}, {20, 10, 680, 700}},
        {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {-100, 80}, {50, 30, 1180, 80}, {50, 30, 620, 80}},
        {"pivot at top-left", {.25f, .5f}, {.25f, .5f}, {0, 1}, {5, 5}, {60, 40}, {325, 325, 60, 40}, {185, 325, 60, 40}},
    };
    std::vector<RectTransform*> rts;
    for (const Case& k : cases) {
        auto* rt = world.createObject(k.name, &c->gameObject())->addComponent<RectTransform>();
        rt->anchorMin = k.anchorMin;
        rt->anchorMax = k.anchorMax;
        rt->pivot = k.pivot;
        rt->anchoredPosition = k.pos;
        rt->sizeDelta = k.size;
        rts.push_back(rt);
    }
    // A centred child inside the stretched one follows its parent.
    auto* child = world.createObject("child", &rts[2]->gameObject())->addComponent<RectTransform>();
    // Only the size is set, so this relies on default anchors and pivot at the centre: the
    // parent's middle is 640, 360, which puts the corner at 635, 355. rts[2] must remain the
    // stretched case.
    child->sizeDelta = {10, 10};

    c->setScreenSize(1280, 720);
    EXPECT_FLOAT_EQ(c->scale(), 1.0f);
    for (size_t i = 0; i < cases.size(); ++i) expectRect(rts[i]->rect(), cases[i].at1280x720, cases[i].name);
    expectRect(child->rect(), {635, 355, 10, 10}, "child");

    c->setScreenSize(1000, 1000);
    const float s = 1000.0f / 720.0f;
    EXPECT_NEAR(c->scale(), s, 1e-5f);
    for (size_t i = 0; i < cases.size(); ++i) {
        expectRect(rts[i]->rect(), cases[i].at1000x1000, cases[i].name);
        UiRect px = cases[i].at1000x1000;
        // screenRect is the canvas rect in pixels with y still upward: the centred case starts at
        // 310 * 1.389 = 430.6.
        expectRect(rts[i]->screenRect(), {px.x * s, px.y * s, px.width * s, px.height * s}, cases[i].name);
    }
    expectRect(child->rect(), {355, 355, 10, 10}, "child");
}

TEST_F(UiTest, ScaleBlendsWidthAndHeightInLogSpace) {
    Canvas* c = canvas("hud");
    struct Case {
        int w, h;
        float match;
        CanvasScaleMode mode;
        float scale;
    };
    // When scaling with a screen that is not upright, the scale is (w / 1280)^(1 - match) * (h /
    // 720)^match. 2560x720 at 0.5 gives sqrt(2 * 1) = 1.414, where a plain average would give 1.5.
    // The square 720x720 still follows its match, giving 1.0 from the height and not 0.5625 from
    // the width.
    const Case cases[] = {
        {1280, 720, 0, CanvasScaleMode::ScaleWithScreenSize, 1.0f},
        {1920, 1080, 0.3f, CanvasScaleMode::ScaleWithScreenSize, 1.5f},
        {2560, 720, 0, CanvasScaleMode::ScaleWithScreenSize, 2.0f},
        {2560, 720, 1, CanvasScaleMode::ScaleWithScreenSize, 1.0f},
        {2560, 720, 0.5f, CanvasScaleMode::ScaleWithScreenSize, std::sqrt(2.0f)},
        // Upright screens follow the width whatever the match, so the layout never overflows.
        {640, 1440, 0.5f, CanvasScaleMode::ScaleWithScreenSize, 0.5f},
        {390, 844, 1, CanvasScaleMode::ScaleWithScreenSize, 390.0f / 1280.0f},
        {720, 720, 1, CanvasScaleMode::ScaleWithScreenSize, 1.0f},
        {800, 600, 0.5f, CanvasScaleMode::ConstantPixelSize, 2.0f},
    };
    // Set for the whole table, but only the ConstantPixelSize row may take its scale from it.
    c->scaleFactor = 2;
    for (const Case& k : cases) {
        c->setScreenSize(k.w, k.h);
        c->matchWidthOrHeight = k.match;
        c->scaleMode = k.mode;
        EXPECT_NEAR(c->scale(), k.scale, 1e-5f) << k.w << "x" << k.h << " match " << k.match;
        EXPECT_NEAR(c->size().x * k.scale, float(k.w), 1e-2f);
    }
}

TEST_F(UiTest, OverlayComesOutInDrawingOrderInTopLeftPixels) {
    Canvas* top = canvas("top", 3);
    Canvas* under = canvas("under", 1);
    GameObject* panel = box("panel", &under->gameObject(), {100, 100}, {400, 200});
    auto* bg = panel->addComponent<UiImage>();
    bg->color = Color(0, 0, 1, 0.5f);
    GameObject* bar = box("bar", panel, {0, 0}, {400, 20});
    auto* fill = bar->addComponent<UiImage>();
    fill->sprite = "ui/bar.png";
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 1.5f;  // clamped
    GameObject* label = box("label", panel, {0, 150}, {400, 50});
    auto* text = label->addComponent<Text>();
    text->text = "Level 1\nGo";
    text->fontSize = 20;
    text->alignment = TextAnchor::LowerRight;
    text->multiLine = false;
    auto* cover = box("cover", &top->gameObject(), {0, 0}, {10, 10})->addComponent<UiImage>();
    GameObject* hidden = box("hidden", panel, {0, 0}, {5, 5});
    hidden->addComponent<UiImage>();
    hidden->setActive(false);
    auto* empty = box("empty", panel, {0, 0}, {5, 5})->addComponent<UiImage>();
    empty->fillMethod = FillMethod::Radial360;
    empty->fillAmount = 0;  // nothing to draw

    // 1920x1080: scale 1.5.
    auto items = ui->buildOverlay(1920, 1080);
    // Panel, bar, label and cover; the inactive image and the one filled to 0 yield no item.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, OverlayItem::Kind::Rect);
    EXPECT_EQ(items[0].color, bg->color);
    EXPECT_FLOAT_EQ(items[0].rect.x, 150);
    // The panel's top edge is at 100 + 200 = 300 units, so it starts 1080 - 450 = 630 pixels from
    // the top. The bar is placed relative to the panel, which puts its top at 120 units.
    EXPECT_FLOAT_EQ(items[0].rect.y, 1080 - 300 * 1.5f);
    EXPECT_FLOAT_EQ(items[0].rect.w, 600);
    EXPECT_FLOAT_EQ(items[0].rect.h, 300);
    EXPECT_EQ(items[1].kind, OverlayItem::Kind::Image);
    EXPECT_EQ(items[1].texture, "ui/bar.png");
    EXPECT_EQ(items[1].fill, FillMethod::Horizontal);
    EXPECT_EQ(items[1].fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(items[1].rect.y, 1080 - 120 * 1.5f);
    EXPECT_EQ(items[2].kind, OverlayItem::Kind::Text);
    // With multiLine off the line break becomes a space, and wrapping is off too.
    EXPECT_EQ(items[2].text, "Level 1 Go");
    EXPECT_EQ(items[2].fontSize, 30);
    EXPECT_EQ(items[2].alignH, TextAlignH::Right);
    EXPECT_EQ(items[2].alignV, TextAlignV::Bottom);
    EXPECT_FALSE(items[2].wrap);
    EXPECT_FLOAT_EQ(items[3].rect.y, 1080 - 15);  // the higher canvas last
    EXPECT_EQ(items[3].color, cover->color);

    RenderFrame frame;
    frame.overlay.push_back({});  // whatever the render module put there first stays first
    ui->appendOverlay(frame, 1920, 1080);
    ASSERT_EQ(frame.overlay.size(), 5u);
    EXPECT_EQ(frame.overlay[4].rect.y, items[3].rect.y);
}

TEST_F(UiTest, BadCanvasAndTextSettingsWarnAndFallBack) {
    Log::Capture log;
    auto result = SceneLoader::loadText(world, R"({ "objects": [
      { "name": "Hud", "components": [ { "type": "Canvas", "referenceResolution": [0, 720] } ], "children": [
        { "name": "Score", "components": [ { "type": "Text", "text": "0", "fontSize": -3 } ] } ] } ] })",
                                        "hud.json");
    ASSERT_TRUE(result.ok()) << result.errors.front();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Canvas on /Hud: referenceResolution")) << log.dump();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Text on /Hud/Score: fontSize")) << log.dump();
    auto* c = world.find("Hud")->getComponent<Canvas>();
    c->setScreenSize(1920, 1080);
    // A reference width of 0 makes the scale 1; falling back to 1280x720 would give 1.5 here.
    EXPECT_EQ(c->scale(), 1.0f);
    // Score has a character to show, so it is the negative font size that keeps it from being
    // drawn.
    EXPECT_TRUE(ui->buildOverlay(1920, 1080).empty());
}
