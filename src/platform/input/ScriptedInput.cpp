/*
 * Plays back queued full-state frames by comparing each with the one before and sending only the
 * differences as events. fill adds them to an InputFrame that may already hold events from
 * elsewhere, then keeps the played frame in last_ for the next comparison.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>

namespace eng {

namespace {

// Scripted fingers live in their own range so they never meet SDL's.
constexpr int64_t kScriptFingerBase = int64_t{1} << 48;
// Scripted pads likewise.
constexpr int32_t kScriptPadBase = 1 << 24;

bool hasKey(const std::vector<Key>& keys, Key k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

const ScriptedTouch* findTouch(const std::vector<ScriptedTouch>& touches, int id) {
    for (const ScriptedTouch& t : touches)
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace

bool ScriptedInput::holding() const {
    return !last_.keys.empty() || !last_.touches.empty() ||
           std::any_of(last_.mouseButtons.begin(), last_.mouseButtons.end(), [](bool b) { return b; }) ||
           (last_.gamepads && !last_.gamepads->empty());
}

void ScriptedInput::fill(InputFrame& out) {
    // Stays empty when the queue is dry, so the comparisons below release whatever last_ held.
    ScriptedFrame next;
    if (!queue_.empty()) {
        next = std::move(queue_.front());
        queue_.pop_front();
    }
    for (Key k : last_.keys)
        if (!hasKey(next.keys, k)) out.keys.push_back({k, false});
    for (Key k : next.keys)
        if (!hasKey(last_.keys, k)) out.keys.push_back({k, true});

    if (next.mouse) out.mousePosition = next.mouse;
    for (int b = 0; b < 3; ++b)
        if (next.mouseButtons[b] != last_.mouseButtons[b]) out.mouseButtons.push_back({b, next.mouseButtons[b]});

    for (const ScriptedTouch& t : last_.touches) {
        // A finger missing from the new frame lifts at its last known position, a cancelled one at
        // the position given with the cancel.
        const ScriptedTouch* now = findTouch(next.touches, t.id);
        if (now && !now->cancel) continue;
        out.fingers.push_back({kScriptFingerBase + t.id, now && now->cancel ? FingerAction::Cancel : FingerAction::Up,
                               now ? now->position : t.position});
    }
    for (const ScriptedTouch& t : next.touches) {
        // A finger that is cancelled in the first frame it appears in sends no event.
        if (t.cancel) continue;
        const ScriptedTouch* before = findTouch(last_.touches, t.id);
        out.fingers.push_back(
            {kScriptFingerBase + t.id, before ? FingerAction::Move : FingerAction::Down, t.position});
    }
    // A cancelled finger is gone from the script's point of view.
    std::erase_if(next.touches, [](const ScriptedTouch& t) { return t.cancel; });

    // When the script stops giving pads, one more list goes out without them. Otherwise gamepads
    // could stay nullopt, which keeps the previous set, and the scripted pads would remain
    // connected.
    if (next.gamepads || (last_.gamepads && !last_.gamepads->empty())) {
        // Starts from the pads already in the frame, since applyPads treats a pad missing from the
        // list as lost.
        std::vector<GamepadSnapshot> pads = out.gamepads.value_or(std::vector<GamepadSnapshot>{});
        if (next.gamepads)
            for (GamepadSnapshot p : *next.gamepads) {
                p.id += kScriptPadBase;
                pads.push_back(std::move(p));
            }
        out.gamepads = std::move(pads);
    }
    last_ = std::move(next);
}

}  // namespace eng
