#include "platform/app/Clipboard.h"

#include <emscripten.h>

namespace eng {

namespace {

// The asynchronous clipboard where the page may use it (a secure origin, after a
// tap), else the old copy command, which answers at once. Reading another
// program's text needs the player's permission every time, so the page only
// hands back what it placed itself.
EM_JS(int, truckgame_clipboard_set, (const char* utf8), {
    var text = UTF8ToString(utf8);
    Module.truckgameClipboard = text;
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(function(e) { console.warn("clipboard: " + e); });
        return 1;
    }
    var area = document.createElement("textarea");
    area.value = text;
    area.setAttribute("readonly", "");
    area.style.position = "fixed";
    area.style.opacity = "0";
    document.body.appendChild(area);
    area.select();
    var ok = false;
    try { ok = document.execCommand("copy"); } catch (e) {}
    document.body.removeChild(area);
    return ok ? 1 : 0;
});

EM_JS(int, truckgame_clipboard_size, (), { return lengthBytesUTF8(Module.truckgameClipboard || ""); });
EM_JS(void, truckgame_clipboard_copy, (char* out, int size), { stringToUTF8(Module.truckgameClipboard || "", out, size); });

}  // namespace

bool Clipboard::setText(const std::string& text, std::string* error) {
    if (truckgame_clipboard_set(text.c_str())) return true;
    if (error) *error = "the browser refused the copy";
    return false;
}

std::string Clipboard::text() {
    std::string out(std::size_t(truckgame_clipboard_size()) + 1, '\0');
    truckgame_clipboard_copy(out.data(), int(out.size()));
    out.resize(out.size() - 1);
    return out;
}

}  // namespace eng
