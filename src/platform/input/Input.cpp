/*
 * Turns one InputFrame of device events into the state that the static accessors read, all of it
 * held in s_. applyFrame first clears what lasts a single frame and ages the fingers, then handles
 * lost focus, applies key, mouse and finger events, builds the touch list and finally updates the
 * pads. The left mouse button goes through fingerEvent like a real finger, under a source of its
 * own. Pad presses and releases are not stored: they come from comparing a slot's buttons with
 * those of the frame before.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/app/Log.h"

namespace eng {

Input::State Input::s_{};

bool Input::lookup(std::string_view name, Key& out) {
    out = keyFromName(name);
    if (out != Key::Unknown) return true;
    // Kept outside s_, so reset() does not make a name warn a second time.
    static std::set<std::string, std::less<>> warned;
    if (warned.emplace(name).second) Log::warning("Input: unknown key name '" + std::string(name) + "'");
    return false;
}

bool Input::keyHeld(std::string_view name) {
    Key k;
    return lookup(name, k) && keyHeld(k);
}
bool Input::keyPressed(std::string_view name) {
    Key k;
    return lookup(name, k) && keyPressed(k);
}
bool Input::keyReleased(std::string_view name) {
    Key k;
    return lookup(name, k) && keyReleased(k);
}

bool Input::gamepadConnected(int slot) {
    // applyPads leaves the slot of a lost pad in the list, so an index in range can still be an
    // empty slot.
    return slot >= 0 && slot < gamepadSlots() && s_.pads[static_cast<size_t>(slot)].connected;
}

int Input::firstGamepad() {
    for (int i = 0; i < gamepadSlots(); ++i)
        if (s_.pads[static_cast<size_t>(i)].connected) return i;
    return -1;
}

const GamepadSnapshot* Input::gamepad(int slot) {
    return gamepadConnected(slot) ? &s_.pads[static_cast<size_t>(slot)].now : nullptr;
}

float Input::gamepadAxis(int slot, GamepadAxis axis) {
    const GamepadSnapshot* p = gamepad(slot);
    size_t a = static_cast<size_t>(axis);
    return p && a < kGamepadAxisCount ? p->axes[a] : 0.0f;
}

bool Input::gamepadHeld(int slot, GamepadButton b) {
    const GamepadSnapshot* p = gamepad(slot);
    size_t i = static_cast<size_t>(b);
    return p && i < kGamepadButtonCount && p->buttons[i];
}

bool Input::gamepadPressed(int slot, GamepadButton b) {
    size_t i = static_cast<size_t>(b);
    // gamepadHeld comes first because it checks both slot and button; only then is the indexing on
    // the right in range.
    return gamepadHeld(slot, b) && !s_.pads[static_cast<size_t>(slot)].before[i];
}

bool Input::gamepadReleased(int slot, GamepadButton b) {
    size_t i = static_cast<size_t>(b);
    // A lost pad reports no release for the buttons it held, because its slot is already
    // disconnected.
    if (!gamepadConnected(slot) || i >= kGamepadButtonCount) return false;
    const PadSlot& p = s_.pads[static_cast<size_t>(slot)];
    return p.before[i] && !p.now.buttons[i];
}

float Input::tilt() { return std::clamp(s_.acceleration.x, -1.0f, 1.0f); }

void Input::reset() { s_ = State{}; }

int Input::freeFingerId() {
    // Gives the lowest id no stored finger has: with 0 and 2 in use it returns 1. A finger that
    // ended this frame still occupies its id until the next applyFrame erases it.
    for (int id = 0;; ++id) {
        bool used = std::any_of(s_.fingers.begin(), s_.fingers.end(), [id](const Finger& f) { return f.fingerId == id; });
        if (!used) return id;
    }
}

void Input::fingerEvent(const FingerEvent& e, bool fromMouse) {
    auto live = std::find_if(s_.fingers.begin(), s_.fingers.end(), [&](const Finger& f) {
        // A finger that has ended, or is marked to end next frame, no longer matches. A new Down
        // from the same source then starts a second finger with another id.
        return f.source == e.source && !f.ended && !f.cancelled && !f.endNextFrame && !f.cancelNextFrame;
    });
    switch (e.action) {
        case FingerAction::Down:
            if (live != s_.fingers.end()) {
                // A repeated down without an up: the source lost an event; treat it as a move.
                live->position = e.position;
                if (!live->began) live->moved = true;
            } else {
                Finger f;
                f.source = e.source;
                f.fingerId = freeFingerId();
                f.position = f.previous = e.position;
                f.began = true;
                f.fromMouse = fromMouse;
                s_.fingers.push_back(f);
            }
            break;
        case FingerAction::Move:
            if (live == s_.fingers.end()) break;
            if (live->position != e.position && !live->began) live->moved = true;
            live->position = e.position;
            break;
        case FingerAction::Up:
        case FingerAction::Cancel: {
            if (live == s_.fingers.end()) break;
            live->position = e.position;
            bool cancel = e.action == FingerAction::Cancel;
            // A finger that went down this frame still reports Began once.
            if (live->began) (cancel ? live->cancelNextFrame : live->endNextFrame) = true;
            else (cancel ? live->cancelled : live->ended) = true;
            break;
        }
    }
}

// Losses are handled before arrivals, so a new pad can take a slot freed in the same frame. That
// slot is then listed in both padsRemoved and padsAdded.
void Input::applyPads(const std::vector<GamepadSnapshot>& pads) {
    for (size_t i = 0; i < s_.pads.size(); ++i) {
        PadSlot& slot = s_.pads[i];
        if (!slot.connected) continue;
        bool still = std::any_of(pads.begin(), pads.end(), [&](const GamepadSnapshot& p) { return p.id == slot.now.id; });
        if (!still) {
            slot.connected = false;
            s_.padsRemoved.push_back(static_cast<int>(i));
        }
    }
    for (const GamepadSnapshot& p : pads) {
        auto same = std::find_if(s_.pads.begin(), s_.pads.end(),
                                 [&](const PadSlot& s) { return s.connected && s.now.id == p.id; });
        if (same != s_.pads.end()) {
            // Must be saved before now is overwritten, or no button change could be seen.
            same->before = same->now.buttons;
            same->now = p;
            continue;
        }
        auto freeSlot = std::find_if(s_.pads.begin(), s_.pads.end(), [](const PadSlot& s) { return !s.connected; });
        if (freeSlot == s_.pads.end()) freeSlot = s_.pads.insert(s_.pads.end(), PadSlot{});
        freeSlot->connected = true;
        freeSlot->now = p;
        // A button already down when the pad appears is held, not pressed.
        freeSlot->before = p.buttons;
        s_.padsAdded.push_back(static_cast<int>(freeSlot - s_.pads.begin()));
    }
}

void Input::applyFrame(const InputFrame& frame, float deltaTime) {
    s_.pressed.reset();
    s_.released.reset();
    s_.mousePressed.reset();
    s_.mouseReleased.reset();
    s_.scroll = frame.scroll;
    s_.padsAdded.clear();
    s_.padsRemoved.clear();

    // Ended and cancelled fingers stay for one frame so that the touch list can report them, and
    // are erased here at the start of the next.
    std::erase_if(s_.fingers, [](const Finger& f) { return f.ended || f.cancelled; });
    for (Finger& f : s_.fingers) {
        f.previous = f.position;
        f.began = f.moved = false;
        f.sinceMove += deltaTime;
        // Completes a tap that was too short for one frame: down and up in frame 10 give Began in
        // 10, Ended in 11, and the finger is gone in 12.
        if (f.endNextFrame) f.ended = true;
        if (f.cancelNextFrame) f.cancelled = true;
        f.endNextFrame = f.cancelNextFrame = false;
    }

    if (frame.screenWidth > 0 && frame.screenHeight > 0) {
        s_.screenWidth = frame.screenWidth;
        s_.screenHeight = frame.screenHeight;
    }

    // Runs before this frame's events, so a key that goes down in the same frame as the focus loss
    // still ends up held and pressed.
    if (frame.focusLost) {
        s_.released |= s_.held;
        s_.held.reset();
        s_.mouseReleased |= s_.mouseHeld;
        s_.mouseHeld.reset();
        for (Finger& f : s_.fingers)
            if (!f.ended) f.cancelled = true;
    }

    for (const KeyEvent& e : frame.keys) {
        size_t i = static_cast<size_t>(e.key);
        if (e.key == Key::Unknown || i >= kKeyCount) continue;
        // Only changes count: a repeated down of a held key gives no second press. A down and up
        // in one frame set both pressed and released, and leave the key not held.
        if (e.down && !s_.held.test(i)) {
            s_.held.set(i);
            s_.pressed.set(i);
        } else if (!e.down && s_.held.test(i)) {
            s_.held.reset(i);
            s_.released.set(i);
        }
    }

    // The position is taken before the buttons, so a click in this frame starts its touch at the
    // new place.
    if (frame.mousePosition) {
        s_.mousePosition = *frame.mousePosition;
        if (s_.mouseHeld.test(0) && s_.mouseAsTouch)
            fingerEvent({kMouseSource, FingerAction::Move, s_.mousePosition}, true);
    }
    for (const MouseButtonEvent& e : frame.mouseButtons) {
        if (!validButton(e.button)) continue;
        size_t b = static_cast<size_t>(e.button);
        if (e.down && !s_.mouseHeld.test(b)) {
            s_.mouseHeld.set(b);
            s_.mousePressed.set(b);
            if (b == 0 && s_.mouseAsTouch) fingerEvent({kMouseSource, FingerAction::Down, s_.mousePosition}, true);
        } else if (!e.down && s_.mouseHeld.test(b)) {
            s_.mouseHeld.reset(b);
            s_.mouseReleased.set(b);
            // Does not ask mouseAsTouch, so a touch begun before the setting was turned off still
            // ends. Without such a finger fingerEvent ignores the Up.
            if (b == 0) fingerEvent({kMouseSource, FingerAction::Up, s_.mousePosition}, true);
        }
    }

    for (const FingerEvent& e : frame.fingers) fingerEvent(e, false);

    s_.touches.clear();
    for (Finger& f : s_.fingers) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        t.deltaPosition = f.began ? Vec2{} : f.position - f.previous;
        // Time since the finger last began or moved, this frame included. With frames of 0.02 s, a
        // finger that rests for two frames and moves in the third reports 0.06 there, and the
        // count restarts below.
        t.deltaTime = f.sinceMove;
        t.fromMouse = f.fromMouse;
        // The order decides when several flags are set: a finger that moves and lifts in one frame
        // reports Ended, and cancelling wins over everything.
        t.phase = f.cancelled ? TouchPhase::Canceled
                  : f.ended   ? TouchPhase::Ended
                  : f.began   ? TouchPhase::Began
                  : f.moved   ? TouchPhase::Moved
                              : TouchPhase::Stationary;
        if (f.began || f.moved) f.sinceMove = 0;
        s_.touches.push_back(t);
    }

    if (frame.gamepads) {
        applyPads(*frame.gamepads);
    } else {
        // The pads stay as they were, but before must still catch up, or a press from the last
        // update would be reported again in each following frame.
        for (PadSlot& p : s_.pads) p.before = p.now.buttons;
    }
    s_.acceleration = {};
    for (const PadSlot& p : s_.pads)
        if (p.connected && p.now.hasAccelerometer) {
            s_.acceleration = p.now.acceleration;
            break;
        }
}

}  // namespace eng
