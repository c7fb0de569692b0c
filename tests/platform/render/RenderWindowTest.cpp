/*
 * Opens real windows to check that a bad video driver is reported as an error, and that a good one
 * gives a core OpenGL context and can switch to full screen and back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Gl.h"
#include "platform/render/Window.h"

using namespace eng;

TEST(RenderWindow, UnusableVideoDriverGivesAnErrorNotACrash) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string err;
    auto w = Window::create({}, err);
    if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(w, nullptr);
    EXPECT_NE(err.find("window:"), std::string::npos) << err;
}

TEST(RenderWindow, CoreContextResizesAndGoesFullScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run to test the window";
    // The last argument 0 keeps a value the user has already set. It has to come before the
    // context is created.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    WindowConfig cfg;
    cfg.width = 400;
    cfg.height = 300;
    cfg.vsync = false;
    std::string err;
    auto w = Window::create(cfg, err);
    ASSERT_NE(w, nullptr) << err;
    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Packs the version into one number: 3.3 becomes 33 and 4.1 becomes 41.
    EXPECT_GE(major * 10 + minor, 33) << w->glDescription();
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
    int dw = 0, dh = 0;
    w->drawableSize(dw, dh);
    EXPECT_EQ(dw, 400);
    EXPECT_EQ(dh, 300);

    ASSERT_TRUE(w->setFullScreen(true));
    EXPECT_TRUE(w->isFullScreen());
    w->swap();
    int fw = 0, fh = 0;
    w->drawableSize(fw, fh);
    EXPECT_GT(fw * fh, dw * dh);
    ASSERT_TRUE(w->setFullScreen(false));
    EXPECT_FALSE(w->isFullScreen());
}
