// The browser adapters on their own page, driven by adapters_test.mjs: downloads
// against two local origins, the new tab, the clipboard and a save kept across a
// reload. Each check prints "check NAME: ok" or "check NAME: FAIL why"; the page
// ends with "adapters: done, N failed". The other origin's port comes in ?other=PORT.
#include <emscripten.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Clipboard.h"
#include "platform/app/UrlOpener.h"
#include "platform/app/Xdg.h"
#include "platform/net/WebRequest.h"
#include "platform/prefs/Preferences.h"

namespace {

EM_JS(int, other_port, (), { return Number(new URLSearchParams(location.search).get("other") || 0); });
EM_JS(int, own_port, (), { return Number(location.port); });
EM_JS(int, page_was_tapped, (), { return Module.tapped ? 1 : 0; });
EM_JS(void, listen_for_taps, (), {
    window.addEventListener("pointerdown", function() { Module.tapped = true; }, true);
});

struct Check {
    std::string name;
    std::function<void()> start;
    // Returns false while the outcome is not in yet; fills `why` on failure.
    std::function<bool(std::string& why)> done;
};

std::vector<Check> checks;
std::size_t current = 0;
bool started = false;
int failed = 0;

std::string other(const std::string& path) { return "http://127.0.0.1:" + std::to_string(other_port()) + path; }
std::string own(const std::string& path) { return "http://127.0.0.1:" + std::to_string(own_port()) + path; }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A download that must end as `ok`, with a body, or with an error holding `errorPart`.
void download(std::string name, std::function<std::shared_ptr<eng::WebRequest>()> make, bool ok,
              std::string expected) {
    auto request = std::make_shared<std::shared_ptr<eng::WebRequest>>();
    checks.push_back({std::move(name), [request, make] { *request = make(); },
                      [request, ok, expected](std::string& why) {
                          const eng::WebRequest& r = **request;
                          if (!r.isDone()) return false;
                          if (ok && !r.ok()) why = "failed: " + r.error();
                          else if (ok && r.body() != expected) why = "body '" + r.body() + "'";
                          else if (!ok && r.ok()) why = "succeeded with status " + std::to_string(r.status());
                          else if (!ok && !contains(r.error(), expected)) why = "error '" + r.error() + "'";
                          else if (!ok && !r.body().empty()) why = "a failed request kept a body";
                          return true;
                      }});
}

void addChecks() {
    using eng::WebRequest;
    download("same-origin", [] { return WebRequest::get(own("/ok")); }, true, "hello");
    download("cross-origin-allowed", [] { return WebRequest::get(other("/open")); }, true, "open to all");
    download("cross-origin-refused", [] { return WebRequest::get(other("/closed")); }, false, "does not allow");
    // The page's own cookie stays home, even on its own origin.
    download("no-credentials", [] { return WebRequest::get(own("/cookie")); }, true, "no cookie");
    download("http-error", [] { return WebRequest::get(own("/missing")); }, false, "HTTP/1.1 404");
    download("too-large", [] {
        eng::WebRequestOptions o;
        o.maxBytes = 1u << 20;
        return WebRequest::get(own("/big"), o);
    }, false, "response larger than 1048576 bytes");
    download("no-answer", [] {
        eng::WebRequestOptions o;
        o.connectTimeoutMs = 500;
        return WebRequest::get(own("/hang"), o);
    }, false, "no answer within 500 ms");
    download("post", [] { return WebRequest::post(own("/echo"), "abc", "text/plain"); }, true, "abc as text/plain");
    download("post-not-redirected", [] { return WebRequest::post(own("/moved"), "abc", "text/plain"); }, false,
             "redirected");
    download("not-a-web-address", [] { return WebRequest::get("file:///etc/passwd"); }, false,
             "not a web address");

    // Tabs and the clipboard need a tap shortly before, as in the game.
    checks.push_back({"tap", [] { std::printf("adapters: waiting for a tap\n"); },
                      [](std::string&) { return page_was_tapped() != 0; }});
    checks.push_back({"new-tab", [] {}, [](std::string& why) {
                          eng::UrlOpener opener;
                          if (!opener.open(other("/opened")))
                              why = "the tab was not opened";
                          else if (opener.open("javascript:alert(1)"))
                              why = "a script address was opened";
                          return true;
                      }});
    checks.push_back({"clipboard", [] {}, [](std::string& why) {
                          if (!eng::Clipboard::setText("a copied link")) why = "the copy was refused";
                          else if (eng::Clipboard::text() != "a copied link") why = "read back '" + eng::Clipboard::text() + "'";
                          return true;
                      }});

    // Each load of the page counts one more run into the save.
    checks.push_back({"save", [] {}, [](std::string& why) {
                          auto& prefs = eng::Preferences::instance();
                          const int runs = prefs.getInt("runs", 0) + 1;
                          prefs.setInt("runs", runs);
                          if (!prefs.save()) why = "save() failed";
                          std::printf("adapters: run %d\n", runs);
                          return true;
                      }});
}

void frame() {
    if (current >= checks.size()) {
        std::printf("adapters: done, %d failed\n", failed);
        std::fflush(stdout);
        emscripten_cancel_main_loop();
        return;
    }
    Check& c = checks[current];
    if (!started) {
        c.start();
        started = true;
    }
    std::string why;
    if (!c.done(why)) return;
    if (why.empty()) std::printf("check %s: ok\n", c.name.c_str());
    else {
        ++failed;
        std::printf("check %s: FAIL %s\n", c.name.c_str(), why.c_str());
    }
    std::fflush(stdout);
    started = false;
    ++current;
}

}  // namespace

int main() {
    listen_for_taps();
    auto& prefs = eng::Preferences::instance();
    prefs.setNoticeHandler([](const std::string& m) {
        std::printf("notice: %s\n", m.c_str());
        std::fflush(stdout);
    });
    // Read before anything else runs: the stored files are back in place by now.
    prefs.open(eng::Xdg::dataHome() / "truckgame" / "adapters.json");
    std::printf("adapters: found run %d\n", prefs.getInt("runs", 0));
    addChecks();
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
