#include "platform/app/UrlOpener.h"

#include <emscripten.h>

namespace eng {

namespace {

// The new page gets no handle on ours (no opener), as a link with
// rel=noopener would. A null window means the browser blocked the tab, which it
// does when no tap came shortly before.
EM_JS(int, truckgame_open_tab, (const char* url), {
    var w = window.open(UTF8ToString(url), "_blank");
    if (!w) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
});

}  // namespace

bool UrlOpener::openWithSystem(const std::vector<std::string>& argv, std::string* error) {
    if (truckgame_open_tab(argv.back().c_str())) return true;
    if (error) *error = "the browser blocked the new tab";
    return false;
}

}  // namespace eng
