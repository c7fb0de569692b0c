// Real SDL events through a real (hidden) window; skipped without a display.
#include <SDL.h>

#include <cstdlib>

#include "InputFixture.h"
#include "platform/render/Window.h"

using namespace eng;

namespace {

// Adds a hidden window to the input fixture, so events pushed into the SDL queue are read by the
// input module on the next frame().
class SdlInputTest : public InputTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run to test SDL input";
        // The last argument 0 keeps a value already set in the environment.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        WindowConfig cfg;
        cfg.width = 400;
        cfg.height = 300;
        cfg.hidden = true;
        cfg.resizable = false;
        cfg.vsync = false;
        std::string error;
        window = Window::create(cfg, error);
        ASSERT_TRUE(window) << error;
        input->setWindow(window.get());
        frame();  // drain what the window system queued at creation
        // The drawable size in pixels can differ from the 400 by 300 window units, so expected
        // positions are scaled by w / 400 and h / 300.
        window->drawableSize(w, h);
    }
    void TearDown() override {
        // The window belongs to this class and is destroyed before the world in the base class, so
        // the module must let go of its pointer first.
        if (input) input->setWindow(nullptr);
    }
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Fills in scancode, key symbol and modifiers as SDL would. The modifiers come only from the
    // argument, so pressing Alt beforehand would not set them.
    void key(SDL_Scancode sc, bool down, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->handle());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.keysym.mod = mod;
        push(e);
    }
    std::unique_ptr<Window> window;
    int w = 0, h = 0;
};

}  // namespace

TEST_F(SdlInputTest, KeyboardMouseAndFingerEventsBecomeInputState) {
    key(SDL_SCANCODE_W, true);
    key(SDL_SCANCODE_AC_BACK, true);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.windowID = SDL_GetWindowID(window->handle());
    m.button.button = SDL_BUTTON_LEFT;
    m.button.state = SDL_PRESSED;
    m.button.x = 40;
    m.button.y = 30;
    push(m);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 3;
    f.tfinger.fingerId = 11;
    // SDL gives finger positions as fractions of the window measured from the top-left. A y of
    // 0.25 therefore becomes 0.75 * h once the origin is at the bottom.
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f;
    push(f);
    frame();

    EXPECT_TRUE(Input::keyPressed(Key::W));
    EXPECT_TRUE(Input::keyHeld(Key::Escape));  // the back key is escape
    EXPECT_TRUE(Input::mousePressed(0));
    EXPECT_EQ(Input::screenWidth(), w);
    EXPECT_EQ(Input::screenHeight(), h);
    // Window coordinates come out with the origin at the bottom-left.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 40.0f * w / 400);
    // With a drawable height of 300, a click 30 units below the top comes out at y = 270.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, h - 30.0f * h / 300);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::touch(0).fromMouse);
    EXPECT_FALSE(Input::touch(1).fromMouse);
    EXPECT_FLOAT_EQ(Input::touch(1).position.x, 0.25f * w);
    EXPECT_FLOAT_EQ(Input::touch(1).position.y, 0.75f * h);

    key(SDL_SCANCODE_W, false);
    f.type = SDL_FINGERUP;
    push(f);
    frame();
    EXPECT_TRUE(Input::keyReleased(Key::W));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touch(1).phase, TouchPhase::Ended);
    // Only the finger was lifted. The mouse button had no up event, so its touch goes on without
    // moving.
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Stationary);
}

TEST_F(SdlInputTest, FullScreenKeysAndQuitReachTheCallbacks) {
    int toggles = 0, quits = 0;
    input->setFullScreenToggle([&] { ++toggles; });
    input->setQuitHandler([&] { ++quits; });

    key(SDL_SCANCODE_F11, true);
    key(SDL_SCANCODE_F11, false);
    // F11 and Alt+Return both ask for the toggle before one frame(), and F11 is already up again
    // by then. It still counts as pressed.
    key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    frame();
    EXPECT_EQ(toggles, 1);  // one toggle a frame however many keys asked
    EXPECT_TRUE(Input::keyPressed(Key::F11));

    // Return has to go up first, so that the next event is a new press that differs only in
    // lacking Alt.
    key(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    key(SDL_SCANCODE_RETURN, true);  // plain Return is no toggle
    frame();
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(quits, 0);

    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    // The quit event does two things: it calls the handler once and leaves quitRequested() set.
    frame();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(input->quitRequested());
}

TEST_F(SdlInputTest, ScriptedAndRealInputArriveTogether) {
    key(SDL_SCANCODE_A, true);
    // This scripted frame lists D but not A. That must not release A, which came from a real
    // event.
    input->script().push({{Key::D}});
    frame();
    EXPECT_TRUE(Input::keyHeld(Key::A));
    EXPECT_TRUE(Input::keyHeld(Key::D));
}
