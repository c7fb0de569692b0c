/*
 * Closes and draws the local backend's leaderboard or achievements panel. Neither function keeps
 * state of its own: both read the current screen kind from LocalGameServices::instance(), and
 * handleInput() changes it through closeScreen(). appendOverlay() rebuilds the whole panel on each
 * call as rectangles and texts, pushed back to front, with its layout scaled from a design 720
 * units high.
 */
#include "platform/gameservices/GameServicesScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gameservices/LocalGameServices.h"
#include "platform/input/BackKey.h"
#include "platform/input/Input.h"

namespace eng {

namespace {

OverlayItem rect(float x, float y, float w, float h, Color c) {
    OverlayItem r;
    r.kind = OverlayItem::Kind::Rect;
    r.rect = {x, y, w, h};
    r.color = c;
    return r;
}

OverlayItem text(std::string s, float x, float y, float w, float h, int size, Color c, TextAlignH align, bool bold = false) {
    OverlayItem t;
    t.kind = OverlayItem::Kind::Text;
    t.rect = {x, y, w, h};
    t.text = std::move(s);
    t.fontSize = size;
    t.color = c;
    t.alignH = align;
    t.alignV = TextAlignV::Middle;
    t.bold = bold;
    t.wrap = false;
    return t;
}

const Color kGold(1.0f, 0.78f, 0.2f, 1.0f);
const Color kDim(0.62f, 0.66f, 0.72f, 1.0f);

}  // namespace

// The call that closes a screen still returns true, so the caller does not also treat the closing
// press as its own. The back key is consumed on either way of closing.
bool GameServicesScreen::handleInput() {
    LocalGameServices& gs = LocalGameServices::instance();
    if (gs.screen() == GameServices::Screen::None) return false;
    bool close = BackKey::pressed();
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) close = true;  // a new press: the one that opened it may still be lifting
    if (close) {
        BackKey::consume();
        gs.closeScreen();
    }
    return true;
}

void GameServicesScreen::appendOverlay(std::vector<OverlayItem>& out, int width, int height) {
    const LocalGameServices& gs = LocalGameServices::instance();
    const GameServices::Screen screen = gs.screen();
    if (screen == GameServices::Screen::None || width <= 0 || height <= 0) return;
    const float w = float(width), h = float(height);
    const float unit = h / 720.0f;
    out.push_back(rect(0, 0, w, h, Color(0, 0, 0, 0.6f)));
    // At 1280x720 unit is 1, so the panel is min(1240, 820) = 820 wide and 600 high, with its
    // corner at (230, 60). On a view 800 wide and 720 high the side margins win: 760 wide,
    // starting at 20.
    const float pw = std::min(w - 40 * unit, 820 * unit), ph = 600 * unit;
    const float px = (w - pw) / 2, py = (h - ph) / 2;
    out.push_back(rect(px, py, pw, ph, Color(0.11f, 0.13f, 0.17f, 1.0f)));
    out.push_back(rect(px, py, pw, 84 * unit, Color(0.16f, 0.36f, 0.62f, 1.0f)));
    // The floors keep text readable on small views: at height 240 unit is a third, and the rounded
    // sizes 13, 9 and 6 become 14, 12 and 10.
    const int title = std::max(14, int(std::lround(40 * unit)));
    const int body = std::max(12, int(std::lround(26 * unit)));
    const int small = std::max(10, int(std::lround(19 * unit)));
    const Color white = Color::white();
    const bool board = screen == GameServices::Screen::Leaderboard;
    out.push_back(text(board ? "LEADERBOARD" : "ACHIEVEMENTS", px, py, pw, 84 * unit, title, white, TextAlignH::Center, true));
    const float left = px + 36 * unit, inner = pw - 72 * unit;
    float y = py + 110 * unit;
    if (board) {
        out.push_back(text("Best level reward", left, y, inner, 40 * unit, body, kDim, TextAlignH::Left));
        y += 56 * unit;
        if (const LocalGameServices::Score* s = gs.leaderboardEntry()) {
            out.push_back(rect(left, y, inner, 72 * unit, Color(0.2f, 0.23f, 0.3f, 1)));
            out.push_back(text("#1", left + 20 * unit, y, 80 * unit, 72 * unit, title, kGold, TextAlignH::Left, true));
            // The name's box ends 250 units short of the row's right edge, leaving that space to
            // the right-aligned score, whose own box starts at the row's left edge.
            out.push_back(text(s->player, left + 110 * unit, y, inner - 360 * unit, 72 * unit, body, white, TextAlignH::Left));
            out.push_back(text(std::to_string(s->best), left, y, inner - 24 * unit, 72 * unit, title, kGold, TextAlignH::Right, true));
            y += 92 * unit;
            out.push_back(text(std::to_string(s->reports) + " completed level" + (s->reports == 1 ? "" : "s") + " reported",
                               left, y, inner, 40 * unit, small, kDim, TextAlignH::Left));
        } else {
            out.push_back(text("No score yet: complete a level.", left, y, inner, 72 * unit, body, white, TextAlignH::Left));
        }
    } else {
        const std::vector<LocalGameServices::Achievement> list = gs.achievements();
        int done = 0;
        for (const auto& a : list) done += a.unlocked() ? 1 : 0;
        out.push_back(text(std::to_string(done) + " of " + std::to_string(list.size()) + " unlocked", left, y - 14 * unit,
                           inner, 36 * unit, small, kDim, TextAlignH::Left));
        y += 30 * unit;
        // Entries fill two columns row by row. With unit 1 and inner 748, colW is 366, so index 3
        // lands in the second column of the second row, 382 right of and 84 below the first entry.
        // Five rows end 552 units below the panel's top and the closing hint starts at 556, so ten
        // entries fit.
        const float rowH = 76 * unit, colW = (inner - 16 * unit) / 2;
        for (size_t i = 0; i < list.size(); ++i) {
            const float x = left + float(i % 2) * (colW + 16 * unit);
            const float ry = y + float(i / 2) * (rowH + 8 * unit);
            const bool on = list[i].unlocked();
            out.push_back(rect(x, ry, colW, rowH, on ? Color(0.2f, 0.34f, 0.22f, 1) : Color(0.19f, 0.2f, 0.24f, 1)));
            out.push_back(text(on ? "\u2605" : "\u2606", x + 10 * unit, ry, 50 * unit, rowH, title, on ? kGold : kDim,
                               TextAlignH::Center));
            out.push_back(text(list[i].title, x + 66 * unit, ry, colW - 76 * unit, rowH, body, on ? white : kDim, TextAlignH::Left));
        }
    }
    out.push_back(text("Click or press Esc to close", px, py + ph - 44 * unit, pw, 36 * unit, small, kDim, TextAlignH::Center));
}

}  // namespace eng
