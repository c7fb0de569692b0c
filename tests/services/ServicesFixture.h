/*
 * Supplies the world, server and helpers that the service tests share. ServicesTest writes the
 * scenes to a temporary directory and resets process-wide state; a test then adds routes and
 * preferences, boots, steps frames and reads results through the lookup helpers. GameStart runs a
 * further launch in a world of its own over the same directory and preferences. Game time moves by
 * stepping the world while downloads need real time, so until() lets both pass. The services are
 * reached through static instance pointers, which are usable only after a boot.
 */
#pragma once
// The boot scene's services and pop-ups, loaded from scene text on a fresh
// world, clock and store, with a real local server as configuration host.
// The menu entry scene (build index 1) is an empty stand-in.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/HouseAdScreen.h"
#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/net/ConfigHost.h"
#include "platform/net/WebRequest.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Image.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Notices.h"
#include "platform/ui/Text.h"
#include "services/AdController.h"
#include "services/AdManager.h"
#include "services/CallbacksController.h"
#include "services/CoinsAddedPopUp.h"
#include "services/XMLReader.h"
#include "state/StoreManager.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

// Refs are resolved by id, while tests use name paths such as Canvas/CoinsAdded/Desc, so neither
// can be renamed alone. Tests also rely on values in here: claiming the gift pays the 250 of
// WelcomeGiftReward, and the category Driving makes /ads2018/Driving.xml the menu document.
// DontDestroyOnLoad on all three roots carries the services and pop-ups over into the menu scene.
inline const char* kBootScene = R"({ "objects": [
  { "name": "Services", "components": [
      { "type": "AdManager", "Loading": {"ref": "loading"}, "WelcomeGiftReward": 250, "RewardToWatchAnotherVideo": 40,
        "Game_Category": "Driving" },
      { "type": "XMLReader" }, { "type": "AdController" }, { "type": "CallbacksController" },
      { "type": "WebViewController" }, { "type": "DontDestroyOnLoad" } ] },
  { "name": "Loading", "id": "loading", "active": false, "components": [ { "type": "DontDestroyOnLoad" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas", "sortingOrder": 50 }, { "type": "DontDestroyOnLoad" } ],
    "children": [
    { "name": "WelcomeGift", "id": "gift", "components": [ { "type": "RectTransform" },
        { "type": "WelcomeGiftPage", "PopUp": {"ref": "giftPanel"}, "ClaimBtn": {"ref": "claim"} } ],
      "children": [ { "name": "Panel", "id": "giftPanel", "components": [ { "type": "RectTransform" } ] },
                    { "name": "Claim", "id": "claim", "components": [ { "type": "RectTransform" }, { "type": "Button",
                        "onClick": [ { "target": {"ref": "gift"}, "method": "claimBtnClick" } ] } ] } ] },
    { "name": "Rate", "id": "rate", "components": [ { "type": "RectTransform" },
        { "type": "RatePage", "PopUp": {"ref": "ratePanel"}, "RateBtn": {"ref": "rateBtn"},
          "ThankYouBtn": {"ref": "thanksBtn"}, "Desc": {"ref": "rateDesc"},
          "FillStars": [ {"ref": "s1"}, {"ref": "s2"}, {"ref": "s3"}, {"ref": "s4"}, {"ref": "s5"} ] } ],
      "children": [ { "name": "Panel", "id": "ratePanel", "components": [ { "type": "RectTransform" } ] },
                    { "name": "RateBtn", "id": "rateBtn" }, { "name": "ThanksBtn", "id": "thanksBtn" },
                    { "name": "Desc", "id": "rateDesc", "components": [ { "type": "Text", "text": "Rate us" } ] },
                    { "name": "S1", "id": "s1" }, { "name": "S2", "id": "s2" }, { "name": "S3", "id": "s3" },
                    { "name": "S4", "id": "s4" }, { "name": "S5", "id": "s5" } ] },
    { "name": "Share", "id": "share", "components": [ { "type": "RectTransform" },
        { "type": "SharePage", "PopUp": {"ref": "sharePanel"}, "CloseBtn": {"ref": "shareClose"},
          "Desc": {"ref": "shareDesc"} } ],
      "children": [ { "name": "Panel", "id": "sharePanel", "components": [ { "type": "RectTransform" } ] },
                    { "name": "Close", "id": "shareClose", "components": [ { "type": "RectTransform" } ] },
                    { "name": "Desc", "id": "shareDesc", "components": [ { "type": "Text", "text": "Share" } ] } ] },
    { "name": "MenuAd", "components": [ { "type": "RectTransform" },
        { "type": "MenuAdPage", "MenuAdImg": {"ref": "menuAdImg"}, "CloseBtn": {"ref": "menuAdClose"} } ],
      "children": [ { "name": "Image", "id": "menuAdImg", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                    { "name": "Close", "id": "menuAdClose", "components": [ { "type": "RectTransform" } ] } ] },
    { "name": "CoinsAdded", "components": [ { "type": "RectTransform" },
        { "type": "CoinsAddedPopUp", "PopUp": {"ref": "coinsPanel"}, "CloseBtn": {"ref": "coinsClose"},
          "Desc": {"ref": "coinsDesc"}, "RewardDesc": {"ref": "coinsReward"} } ],
      "children": [ { "name": "Panel", "id": "coinsPanel", "components": [ { "type": "RectTransform" } ] },
                    { "name": "Close", "id": "coinsClose", "components": [ { "type": "RectTransform" } ] },
                    { "name": "Desc", "id": "coinsDesc", "components": [ { "type": "Text", "text": "Welcome" } ] },
                    { "name": "Reward", "id": "coinsReward", "components": [ { "type": "Text" } ] } ] }
  ] }
] })";

inline const char* kMenuEntryScene = R"({ "objects": [ { "name": "MenuEntry" } ] })";

// Counts what the server was asked for, by path.
class Hits {
public:
    // Runs on a server thread while the test reads the counts on its own, hence the lock.
    void add(const std::string& path) {
        std::lock_guard lock(m_);
        ++n_[path];
    }
    // Uses find instead of operator[], which would insert an entry; a path that was never
    // requested counts as 0.
    int of(const std::string& path) const {
        std::lock_guard lock(m_);
        auto it = n_.find(path);
        return it == n_.end() ? 0 : it->second;
    }

private:
    // Mutable so that the const of() can lock it.
    mutable std::mutex m_;
    std::map<std::string, int> n_;
};

// A small PNG of w x h pixels.
inline std::string pngBytes(const std::filesystem::path& dir, int w, int h) {
    eng::Image img;
    img.width = w;
    img.height = h;
    // Four bytes per pixel, all set to 200: an 8 x 8 picture takes 256 bytes. Casting the width
    // first makes the whole product size_t arithmetic.
    img.pixels.assign(static_cast<size_t>(w) * h * 4, 200);
    // The size is part of the file name, so pictures of different sizes do not overwrite each
    // other.
    const auto file = dir / ("pic" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    EXPECT_EQ(img.savePng(file.string()), "");
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One more start of the game: its own world with the boot and menu entry scenes.
struct GameStart {
    // The directory must already hold both scene files, which the ServicesTest constructor writes.
    // The clock restarts, so eng::Time::time() counts from this launch, but preferences are left
    // alone and carry over from earlier ones. The result of the load is kept in loaded and not
    // checked here.
    explicit GameStart(const std::filesystem::path& dir) {
        world.addModule<eng::TweenModule>();
        world.addModule<eng::AdNetworks>();
        scenes.addScene("Boot", (dir / "Boot.json").string());
        scenes.addScene("MenuEntry", (dir / "MenuEntry.json").string());
        eng::Time::reset();
        loaded = scenes.loadNow("Boot");
    }
    // Steps frames, letting real time pass for the downloads, until `done` or the time is up.
    template <class F>
    bool until(F done, double realSeconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        // The condition is tested before the first step, so one that already holds costs no frame
        // and no waiting.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Each pass advances the game by 1/60 s but sleeps for only about 1 ms, so game time
            // can run up to some 16 times faster than real time. The limit counts real seconds,
            // not game seconds.
            world.step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The pointer is tested first because there is no reader until a boot has created one.
    bool settle() {
        return until([] { return XMLReader::instance && XMLReader::instance->settled(); });
    }
    // Must stay above scenes, which is constructed from it; members are built in this order and
    // destroyed in reverse.
    eng::World world;
    eng::SceneManager scenes{world};
    bool loaded = false;
};

class ServicesTest : public ::testing::Test {
public:
    // The setup sits in the constructor, so a derived fixture can already write scenes and set
    // preferences in its own constructor. Most of what is set here is process-wide and is put back
    // in the destructor.
    ServicesTest() {
        eng::Log::setStderrEnabled(false);
        eng::Time::reset();
        dir = testsupport::makeTempDir("services");
        eng::Preferences::instance().open(dir / "prefs.json");
        eng::AppServices::instance().cancelQuit();
        // Stands in for the browser: the last argument is recorded as the address, and true
        // reports a successful launch. The lambda holds this, so the destructor has to replace it.
        eng::AppServices::instance().setUrlLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        eng::Notices::instance().clear();
        // Process-wide: a stalled transfer gives up after 1.5 s, which keeps it well inside the 20
        // s that until() allows.
        eng::WebRequest::defaults().transferTimeoutMs = 1500;
        eng::ConfigHost::set("");
        world.addModule<eng::TweenModule>();
        networks = world.addModule<eng::AdNetworks>();
        // The order fixes the build indices: Boot gets 0 and MenuEntry 1, the number the start-up
        // tests know the menu by. Scenes added by a test come after these.
        writeScene("Boot", kBootScene);
        writeScene("MenuEntry", kMenuEntryScene);
        // Called for each request before routing. Returning Unhandled passes the request on to its
        // route, so requests for paths that have no route are counted too.
        server.routes().set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            hits.add(req.path);
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    // The server stops first, so no handler is still running while the rest is taken down.
    // Preferences are emptied before their directory is removed, and the shared settings go back
    // to neutral values for the next test.
    ~ServicesTest() override {
        server.stop();
        eng::WebRequest::cancelAll();
        eng::WebRequest::defaults() = eng::WebRequestOptions{};
        eng::ConfigHost::set("");
        eng::Preferences::instance().deleteAll();
        std::filesystem::remove_all(dir);
        eng::AppServices::instance().setUrlLauncher({});
        eng::AppServices::instance().cancelQuit();
        eng::Notices::instance().clear();
        eng::Time::reset();
        eng::Log::setStderrEnabled(true);
    }

    void writeScene(const std::string& name, const std::string& text) {
        const auto file = dir / (name + ".json");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the scene is registered.
        std::ofstream(file) << text;
        scenes.addScene(name, file.string());
    }
    // Serves `body` at `path` (an XML document unless told).
    void serve(const std::string& path, std::string body, const char* type = "text/xml") {
        // The handler outlives this call, so it keeps its own copy of the body. Only the pointer
        // is copied for type, so pass a string literal. Routes may also be added after the server
        // has started, which is needed when the body contains the server's own address.
        server.routes().Get(path, [body, type](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, type);
        });
    }
    // start() returns the base address. Call this before boot(), as the configuration is fetched
    // during start-up.
    void useServer() { eng::ConfigHost::set(server.start()); }
    // A later start: the welcome gift was offered before.
    void notFirstStart() { eng::Preferences::instance().setString("IsGotWelcomeGift", "true"); }

    // A failed ASSERT leaves only this function, not the calling test. The single frame lets the
    // new components start.
    void boot() {
        ASSERT_TRUE(scenes.loadNow("Boot"));
        frames(1);
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    // Rounds to the nearest whole frame: 1.05 s gives 63 frames and 2.5 s gives 150.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Steps frames (with real time passing for the downloads) until `done` or 20 s of real time.
    template <class F>
    bool until(F done, double realSeconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool settle() {
        return until([] { return XMLReader::instance && XMLReader::instance->settled(); });
    }
    // A snapshot taken at the time of the call, so read it again after a change. Pictures appear
    // in it as their width and height.
    nlohmann::json settings() const { return nlohmann::json::parse(AdManager::instance->toJson()); }
    AdManager& hub() const { return *AdManager::instance; }
    AdController& facade() const { return *AdController::instance; }
    // Only the part before the first slash is compared with the roots; the rest goes to that
    // root's own find. "Canvas/Rate" picks the root Canvas and looks for "Rate" below it, and a
    // path without a slash returns the root itself. The first root of that name decides, even if
    // the child is missing.
    eng::GameObject* find(const std::string& path) const {
        const size_t slash = path.find('/');
        for (eng::GameObject* root : world.roots())
            if (root->name() == path.substr(0, slash))
                return slash == std::string::npos ? root : root->find(path.substr(slash + 1));
        return nullptr;
    }
    // Hidden parents count as well. A missing object is reported as not shown, so a mistyped path
    // also satisfies EXPECT_FALSE.
    bool shown(const std::string& path) const {
        eng::GameObject* o = find(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) const {
        eng::GameObject* o = find(path);
        eng::Text* t = o ? o->getComponent<eng::Text>() : nullptr;
        // A missing object or label yields a text naming the path, so a failed comparison says
        // what was not found instead of crashing.
        return t ? t->text : "<no text " + path + ">";
    }

    std::filesystem::path dir;
    eng::World world;
    eng::SceneManager scenes{world};
    eng::AdNetworks* networks = nullptr;
    testsupport::LocalServer server;
    // Declared after server and therefore destroyed before it, which is why the destructor has to
    // stop the server explicitly while this still exists.
    Hits hits;
    std::vector<std::string> opened;
};
