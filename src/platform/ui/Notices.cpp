/*
 * Keeps a mutex-guarded queue of messages and draws the front one as a panel near the top of the
 * screen. Posting adds to the back, ticking ages the front and removes it when its time is up, and
 * drawing derives the fade from that age. Messages behind the front do not age, so their time
 * starts when they get there.
 */
#include "platform/ui/Notices.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kFadeSeconds = 0.3f;
}

Notices& Notices::instance() {
    static Notices notices;
    return notices;
}

void Notices::post(std::string text, float seconds) {
    if (text.empty()) return;
    // Written as a negation so that NaN also takes the default; a NaN duration would never compare
    // as expired and would block the queue.
    if (!(seconds > 0)) seconds = kDefaultSeconds;
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < queue_.size(); ++i) {
        if (queue_[i].text != text) continue;
        // Only ever lengthens the time: a 4 second message shown for 3 and posted again with 4
        // gets duration 7. Elapsed is kept, so a message past its fade-in does not fade in again.
        if (i == 0) queue_[0].duration = std::max(queue_[0].duration, queue_[0].elapsed + seconds);
        return;
    }
    queue_.push_back({std::move(text), seconds, 0});
    // The front does not count as waiting, so the limit is passed at the tenth entry. Index 1 is
    // the oldest waiting message; the one on screen stays.
    if (queue_.size() > kMaxWaiting + 1) queue_.erase(queue_.begin() + 1);
}

void Notices::tick(float dt) {
    if (!(dt > 0)) return;
    std::lock_guard lock(mutex_);
    // A long pause (a breakpoint, a suspended laptop) uses up at most the current message.
    if (!queue_.empty() && (queue_.front().elapsed += dt) >= queue_.front().duration) queue_.pop_front();
}

void Notices::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

std::string Notices::current() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() ? std::string() : queue_.front().text;
}

float Notices::remaining() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() ? 0.0f : queue_.front().duration - queue_.front().elapsed;
}

std::vector<std::string> Notices::waiting() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (size_t i = 1; i < queue_.size(); ++i) out.push_back(queue_[i].text);
    return out;
}

void Notices::appendOverlay(std::vector<OverlayItem>& out, int width, int height) const {
    std::lock_guard lock(mutex_);
    if (queue_.empty() || width <= 0 || height <= 0) return;
    const Notice& n = queue_.front();
    const float w = float(width), h = float(height);
    // Rises over the first 0.3 seconds and falls over the last: at 0.15 seconds alpha is 0.5. A
    // message shorter than 0.6 seconds never becomes fully opaque.
    const float alpha = std::clamp(std::min(n.elapsed, n.duration - n.elapsed) / kFadeSeconds, 0.0f, 1.0f);
    const int fontSize = std::max(12, int(std::lround(h / 28)));
    const float pad = float(fontSize) * 0.6f;
    // Half the screen or 24 font sizes, whichever is wider, but never beyond the screen less its
    // padding. At 1920x1080 the font is 39, so 960 wins over 936.
    const float panelW = std::min(w - 2 * pad, std::max(w * 0.5f, float(fontSize) * 24));
    // Wide enough glyphs average about half the font size; enough lines for the text to wrap into.
    const float perLine = std::max(1.0f, (panelW - 2 * pad) / (float(fontSize) * 0.55f));
    // size() counts bytes, so multi-byte characters raise the estimate and make the panel taller
    // rather than too short.
    const float lines = std::ceil(float(n.text.size()) / perLine);
    const float panelH = lines * float(fontSize) * 1.25f + 2 * pad;

    OverlayItem panel;
    panel.kind = OverlayItem::Kind::Rect;
    // Near the top, where pages and the driving view leave room, and nearly opaque,
    // so it reads over whatever page is open.
    panel.rect = {(w - panelW) / 2, h * 0.04f, panelW, panelH};
    panel.color = Color(0.06f, 0.06f, 0.08f, 0.93f * alpha);
    out.push_back(panel);
    // Copies the panel's position and width and changes only height and colour, giving a thin
    // strip along its top.
    OverlayItem edge = panel;
    edge.rect.h = std::max(2.0f, float(fontSize) * 0.15f);
    edge.color = Color(0.95f, 0.72f, 0.2f, alpha);
    out.push_back(edge);

    OverlayItem text;
    text.kind = OverlayItem::Kind::Text;
    text.rect = {panel.rect.x + pad, panel.rect.y + pad, panelW - 2 * pad, panelH - 2 * pad};
    text.color = Color(1, 1, 1, alpha);
    text.text = n.text;
    text.fontSize = fontSize;
    text.alignH = TextAlignH::Center;
    text.alignV = TextAlignV::Middle;
    out.push_back(std::move(text));
}

}  // namespace eng
