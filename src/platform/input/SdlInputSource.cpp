/*
 * Turns SDL's queued events and polled pad state into one InputFrame per call. The constructor
 * starts the SDL subsystems, and poll() then measures the window, drains the queue and takes the
 * controller snapshot last. Device events met while draining open and close the handles in pads_,
 * which is keyed by joystick instance id and owned by the object until its destructor. Mouse and
 * finger positions both pass through Space, so they share one coordinate system with the origin at
 * the bottom left.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <string>

#include "platform/app/Log.h"

namespace eng {

namespace {

// SDL reports acceleration in metres per second squared. Dividing by this gives multiples of g, so
// a reading of 9.80665 becomes 1.0.
constexpr float kStandardGravity = 9.80665f;

// Scancodes name a key's physical position, so the result does not follow the keyboard layout. The
// three range checks rely on both SDL's codes and the Key enumerators being contiguous and in the
// same order: SDL_SCANCODE_C is two past A and becomes Key::A + 2.
Key keyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    // SDL places 0 after 9, so the range covers 1 to 9 and zero is handled in the switch.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_ESCAPE:
        // The Android back button arrives as AC_BACK and shares the Escape path.
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        default: return Key::Unknown;
    }
}

// The position in this table is the index into GamepadSnapshot::buttons, so reordering entries
// changes what each index means to readers of the snapshot.
constexpr SDL_GameControllerButton kButtons[kGamepadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,           SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,          SDL_CONTROLLER_BUTTON_BACK,        SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,  SDL_CONTROLLER_BUTTON_DPAD_LEFT,   SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
// Same contract as kButtons, for GamepadSnapshot::axes.
constexpr SDL_GameControllerAxis kAxes[kGamepadAxisCount] = {
    SDL_CONTROLLER_AXIS_LEFTX,       SDL_CONTROLLER_AXIS_LEFTY,        SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY,      SDL_CONTROLLER_AXIS_TRIGGERLEFT,  SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

// Window coordinates (top-left origin) to drawable pixels with a bottom-left origin.
struct Space {
    float sx = 1, sy = 1;
    int drawW = 0, drawH = 0, winW = 0, winH = 0;
    explicit Space(SDL_Window* w) {
        // Without a window the sizes stay 0, which poll() takes as a sign to leave the screen size
        // alone.
        if (!w) return;
        SDL_GetWindowSize(w, &winW, &winH);
        SDL_GL_GetDrawableSize(w, &drawW, &drawH);
        // With no usable drawable size, window units are taken as pixels and both scales come out
        // as 1.
        if (drawW <= 0 || drawH <= 0) {
            drawW = winW;
            drawH = winH;
        }
        if (winW > 0) sx = float(drawW) / float(winW);
        if (winH > 0) sy = float(drawH) / float(winH);
    }
    // With an 800x600 window and a 1600x1200 drawable, the point (100, 50) becomes (200, 1200 -
    // 100) = (200, 1100).
    Vec2 fromWindow(int x, int y) const { return {float(x) * sx, float(drawH) - float(y) * sy}; }
    // SDL gives finger positions as fractions of the window. In a 1600x1200 drawable, (0.25, 0.25)
    // becomes (400, 900).
    Vec2 fromNormalised(float x, float y) const { return {x * float(drawW), (1.0f - y) * float(drawH)}; }
};

}  // namespace

// A subsystem that fails to start is logged and the object stays usable without it. Sensors are
// only tried once controllers work, because they are read through a controller handle.
SdlInputSource::SdlInputSource() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        Log::error(std::string("Input: SDL events unavailable: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::warning(std::string("Input: game controllers unavailable: ") + SDL_GetError());
    } else {
        controllersReady_ = true;
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0)
            Log::info(std::string("Input: no sensor support, tilt stays 0: ") + SDL_GetError());
    }
}

SdlInputSource::~SdlInputSource() {
    // Handles are closed while the controller subsystem is still running; quitting it first would
    // leave them dangling.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    if (controllersReady_) {
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInputSource::openController(int deviceIndex) {
    // The index counts all joysticks, and those without a controller mapping are skipped.
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::warning(std::string("Input: cannot open game controller ") + std::to_string(deviceIndex) + ": " +
                     SDL_GetError());
        return;
    }
    // The device index shifts as devices come and go, while the instance id lasts for the whole
    // connection and is what the removal event carries.
    int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // Opening a pad that is already open returns the same handle with a higher reference count, so
    // this close drops only the extra reference and the stored handle stays valid.
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // SDL announces pads present at start-up twice on some drivers
        return;
    }
    // SDL leaves controller sensors off until asked, and snapshotControllers() reads only an
    // enabled one.
    if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL))
        SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
    const char* name = SDL_GameControllerName(pad);
    Log::info(std::string("Input: game controller connected: ") + (name ? name : "unnamed"));
    pads_[id] = pad;
}

void SdlInputSource::closeController(int32_t instanceId) {
    auto it = pads_.find(instanceId);
    // An id that was never stored, such as that of a pad that failed to open, is ignored.
    if (it == pads_.end()) return;
    Log::info("Input: game controller disconnected");
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
}

// Builds a new list and replaces the previous one, so a pad that has gone disappears from the
// frame. The order is ascending instance id, from the map.
void SdlInputSource::snapshotControllers(InputFrame& out) {
    std::vector<GamepadSnapshot> pads;
    for (auto& [id, pad] : pads_) {
        GamepadSnapshot s;
        s.id = id;
        const char* name = SDL_GameControllerName(pad);
        s.name = name ? name : "";
        for (size_t i = 0; i < kGamepadAxisCount; ++i) {
            // The raw range is -32768 to 32767, so full negative deflection gives about -1.00003
            // and is clamped to -1.
            float v = SDL_GameControllerGetAxis(pad, kAxes[i]) / 32767.0f;
            s.axes[i] = v < -1.0f ? -1.0f : v;
        }
        for (size_t i = 0; i < kGamepadButtonCount; ++i) s.buttons[i] = SDL_GameControllerGetButton(pad, kButtons[i]) != 0;
        if (SDL_GameControllerIsSensorEnabled(pad, SDL_SENSOR_ACCEL)) {
            float data[3] = {0, 0, 0};
            // Zero means success. The flag is raised only after a good read, so a failed one does
            // not pass for zero acceleration.
            if (SDL_GameControllerGetSensorData(pad, SDL_SENSOR_ACCEL, data, 3) == 0) {
                s.hasAccelerometer = true;
                s.acceleration = Vec3{data[0], data[1], data[2]} / kStandardGravity;
            }
        }
        pads.push_back(std::move(s));
    }
    out.gamepads = std::move(pads);
}

// Keys, buttons, fingers and scroll are added to what `out` already holds, and the flags are only
// ever raised. A caller that reuses either object must reset it between frames.
void SdlInputSource::poll(SDL_Window* window, InputFrame& out, WindowRequests& requests) {
    Space space(window);
    // A window with no area keeps the last known screen size, which spares later code a zero
    // dimension.
    if (space.drawW > 0 && space.drawH > 0) {
        out.screenWidth = space.drawW;
        out.screenHeight = space.drawH;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: requests.quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) requests.quit = true;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.focusLost = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                // Auto-repeat is dropped, so holding a key yields one press until its release.
                if (down && e.key.repeat) break;
                // The shortcut does not consume the key: F11 or Return is still pushed below as an
                // ordinary press.
                if (down && (e.key.keysym.scancode == SDL_SCANCODE_F11 ||
                             ((e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
                              (e.key.keysym.mod & KMOD_ALT))))
                    requests.toggleFullScreen = true;
                Key k = keyFromScancode(e.key.keysym.scancode);
                if (k != Key::Unknown) out.keys.push_back({k, down});
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as fingers
                out.mousePosition = space.fromWindow(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Buttons are renumbered to 0 left, 1 right, 2 middle, whereas SDL counts middle
                // before right. Side buttons give -1 and are dropped.
                int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                        : e.button.button == SDL_BUTTON_RIGHT ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
                if (b < 0) break;
                // The press happens where the button went down, even without a motion event first.
                out.mousePosition = space.fromWindow(e.button.x, e.button.y);
                out.mouseButtons.push_back({b, e.type == SDL_MOUSEBUTTONDOWN});
                break;
            }
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // Several wheel events can arrive in one drain, so they add up: 0.25 and 0.5 give
                // 0.75.
                out.scroll += e.wheel.preciseY;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Packs the low 16 bits of the touch device above the low 32 bits of the finger,
                // so equal finger ids on two devices stay apart. Device 2, finger 5 gives
                // 0x200000005, the same value from down to up.
                int64_t source = ((static_cast<int64_t>(e.tfinger.touchId) & 0xffff) << 32) |
                                 (static_cast<int64_t>(e.tfinger.fingerId) & 0xffffffff);
                FingerAction a = e.type == SDL_FINGERDOWN   ? FingerAction::Down
                                 : e.type == SDL_FINGERUP ? FingerAction::Up
                                                          : FingerAction::Move;
                out.fingers.push_back({source, a, space.fromNormalised(e.tfinger.x, e.tfinger.y)});
                break;
            }
            // `which` is a device index when a pad is added but an instance id when it is removed,
            // hence the different parameters of the two methods.
            case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED: closeController(e.cdevice.which); break;
            default: break;
        }
    }
    // Runs after the drain so that pads opened or closed by this batch of events are already
    // accounted for.
    if (controllersReady_) snapshotControllers(out);
}

}  // namespace eng
