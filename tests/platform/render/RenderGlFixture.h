/*
 * Opens the window and renderer once per test suite, supplies small builders for cameras and
 * boxes, and turns a frame into an image whose pixels can be compared. A setup failure only ends
 * the suite-level step early; its text stays in setupError_ and SetUp reports it in each test.
 * Tests fill a RenderFrame, pass it to draw() and check the result with pixelNear().
 */
#pragma once
// One hidden window and renderer shared by every GL test; skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

class RenderGl : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        // Must be set before the window creates its GL context. The final 0 keeps a value already
        // present in the environment.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        eng::WindowConfig cfg;
        cfg.width = kWidth;
        cfg.height = kHeight;
        cfg.hidden = true;
        cfg.resizable = false;
        cfg.vsync = false;
        // The static pointer takes ownership, and TearDownTestSuite deletes it.
        window_ = eng::Window::create(cfg, setupError_).release();
        if (!window_) return;
        renderer_ = new eng::Renderer();
        setupError_ = renderer_->init();
    }
    static void TearDownTestSuite() {
        // The renderer goes first, while the window it draws in still exists.
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run to test rendering";
        ASSERT_TRUE(window_ && setupError_.empty()) << setupError_;
    }

    // Camera at `eye` looking down +z over the whole drawable.
    static eng::RenderCamera camera(eng::Vec3 eye = {0, 0, -5}, eng::Quat rot = {}) {
        eng::RenderCamera c;
        c.position = eye;
        c.view = eng::Mat4::view(eye, rot);
        // The cast avoids integer division, which would turn 320 / 240 into 1.
        c.projection = eng::Mat4::perspective(60, float(kWidth) / kHeight, 0.1f, 500);
        return c;
    }
    static eng::MeshInstance box(eng::Vec3 at, eng::Color color, bool lit = false, eng::Vec3 size = {1, 1, 1}) {
        eng::MeshInstance m;
        m.mesh = eng::meshId(eng::MeshKind::Box);
        m.world = eng::Mat4::trs(at, {}, size);
        m.color = color;
        m.lit = lit;
        return m;
    }
    eng::Image draw(const eng::RenderFrame& f) {
        renderer_->render(f, kWidth, kHeight);
        // Pixels are read before the swap, because the back buffer is undefined after it.
        eng::Image img = renderer_->readPixels();
        window_->swap();
        return img;
    }

    static inline eng::Window* window_ = nullptr;
    static inline eng::Renderer* renderer_ = nullptr;
    static inline std::string setupError_;
};

// Pixel (x, y from the top-left) is within `tol` of an 8-bit colour.
inline ::testing::AssertionResult pixelNear(const eng::Image& img, int x, int y, int r, int g, int b, int tol = 6) {
    const uint8_t* p = img.at(x, y);
    // The tolerance is inclusive per channel: with 6, a value of 249 passes for 255. Alpha is not
    // compared.
    if (std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << int(p[0]) << "," << int(p[1])
                                         << "," << int(p[2]) << ", expected " << r << "," << g << "," << b;
}
