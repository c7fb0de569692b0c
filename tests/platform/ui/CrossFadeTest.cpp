/*
 * Checks alpha fades on UiImage by running a known number of 1/60 s frames and comparing the
 * multiplier with a linear ramp. crossFadeAlpha takes the target, the duration and whether to
 * ignore the time scale. The multiplier it drives stays apart from the image's own color until the
 * overlay is built.
 */
#include "UiFixture.h"

using namespace eng;

TEST_F(UiTest, CrossFadeFollowsGameTimeOrRealTime) {
    Canvas* c = canvas("hud");
    auto* scaled = box("scaled", &c->gameObject(), {0, 0}, {10, 10})->addComponent<UiImage>();
    auto* real = box("real", &c->gameObject(), {20, 0}, {10, 10})->addComponent<UiImage>();
    scaled->color.a = 0.8f;
    Time::setTimeScale(0.5f);
    scaled->crossFadeAlpha(0, 1.0f, false);
    real->crossFadeAlpha(0, 1.0f, true);

    for (int i = 0; i < 30; ++i) frame(1.0f / 60);  // half a real second, a quarter of game time
    EXPECT_NEAR(scaled->alphaMultiplier(), 0.75f, 1e-3f);
    EXPECT_NEAR(real->alphaMultiplier(), 0.5f, 1e-3f);
    auto items = ui->buildOverlay(1280, 720);
    ASSERT_EQ(items.size(), 2u);
    // 0.8 * 0.75 = 0.6: the fade multiplies the image's own alpha and does not replace it.
    EXPECT_NEAR(items[0].color.a, 0.8f * 0.75f, 1e-3f);
    EXPECT_NEAR(items[1].color.a, 0.5f, 1e-3f);

    Time::setTimeScale(0);  // paused: only the real-time fade goes on
    for (int i = 0; i < 30; ++i) frame(1.0f / 60);
    EXPECT_NEAR(scaled->alphaMultiplier(), 0.75f, 1e-3f);
    EXPECT_EQ(real->alphaMultiplier(), 0.0f);
    EXPECT_FALSE(real->fading());

    Time::setTimeScale(1);
    // 45 frames add 0.75 s to the 0.25 s already run; the exact comparison needs the fade to land
    // on its target.
    for (int i = 0; i < 45; ++i) frame(1.0f / 60);
    EXPECT_EQ(scaled->alphaMultiplier(), 0.0f);
}

TEST_F(UiTest, CrossFadeRestartsFromWhereItIsAndZeroDurationIsInstant) {
    Canvas* c = canvas("hud");
    auto* img = box("img", &c->gameObject(), {0, 0}, {10, 10})->addComponent<UiImage>();
    img->crossFadeAlpha(0, 1.0f, true);
    for (int i = 0; i < 30; ++i) frame(1.0f / 60);
    ASSERT_NEAR(img->alphaMultiplier(), 0.5f, 1e-3f);
    img->crossFadeAlpha(1, 0.5f, true);  // back up from 0.5
    for (int i = 0; i < 15; ++i) frame(1.0f / 60);
    // Half of the 0.5 s fade has run, so the value is halfway from 0.5 to 1; restarting from 0
    // would give 0.5.
    EXPECT_NEAR(img->alphaMultiplier(), 0.75f, 1e-3f);
    img->crossFadeAlpha(0.2f, 0, true);
    EXPECT_FLOAT_EQ(img->alphaMultiplier(), 0.2f);
    frame();
    EXPECT_FLOAT_EQ(img->alphaMultiplier(), 0.2f);  // the old fade no longer runs
    // A target above 1 is clamped to 1.
    img->crossFadeAlpha(3.0f, 0, true);
    EXPECT_FLOAT_EQ(img->alphaMultiplier(), 1.0f);
}

TEST_F(UiTest, FadingGraphicDestroyedMidFadeIsDropped) {
    Canvas* c = canvas("hud");
    GameObject* o = box("img", &c->gameObject(), {0, 0}, {10, 10});
    o->addComponent<UiImage>()->crossFadeAlpha(0, 1.0f, false);
    frame();
    // Destruction waits for a point inside a frame, so the first frame below frees the image and
    // the second runs with it gone.
    world.destroy(o);
    frame();
    frame();  // the fade list must not touch the freed graphic
    EXPECT_EQ(world.find("hud/img"), nullptr);
}
