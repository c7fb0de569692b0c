/*
 * Takes one run from its command line to its exit code. run() calls start(), which either returns
 * a code that ends the run at once or leaves the session filled and the first scene loaded; then
 * loop() calls frame() until it returns false, and finish() once. The world, the scene list and
 * the modules live in session_, so frame() and finish() need a successful start() before them and
 * may not be called after finish() has reset it.
 */
#include "platform/runtime/GameRunner.h"

#include <cstdio>
#include <cstdlib>

#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/app/Xdg.h"
#include "platform/core/World.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/net/ConfigHost.h"
#include "platform/net/WebRequest.h"
#include "platform/prefs/Preferences.h"
#include "platform/push/PushClient.h"
#include "platform/runtime/AssetCheck.h"
#include "platform/runtime/EngineModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Notices.h"

namespace eng {

namespace {

// Saves the preferences at the end of every frame that changed them.
class PreferencesSaver : public Module {
public:
    void frameEnd(World&) override { Preferences::instance().saveIfDirty(); }
};

std::string assetDirectory() {
    // An empty variable counts as unset, and the compiled-in directory is used.
    if (const char* env = std::getenv("TRUCKGAME_ASSETS"); env && *env) return env;
    return TRUCKGAME_ASSET_DIR;
}

}  // namespace

// What lives from the first scene to the last frame.
struct GameRunner::Session {
    // Members are destroyed in reverse order: the modules first, then the scene manager, which
    // holds a reference to the world, and the world last.
    World world;
    SceneManager scenes{world};
    EngineModules modules;
};

GameRunner::GameRunner() = default;

GameRunner::~GameRunner() {
    // Another runner may have called start() since; its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

int GameRunner::run(int argc, const char* const* argv) {
    if (std::optional<int> code = start(argc, argv)) {
        // start() can fail after it has created the session, for example when the first scene does
        // not load.
        session_.reset();
        return *code;
    }
    return loop();
}

std::optional<int> GameRunner::start(int argc, const char* const* argv) {
    current_ = this;
    const std::string program = argc > 0 ? argv[0] : "truckgame";
    if (std::string err = cli_.parse(argc, argv); !err.empty()) {
        std::fprintf(stderr, "%s\n\n%s", err.c_str(), CommandLine::usage(program).c_str());
        return 2;
    }
    if (cli_.help) {
        std::printf("%s", CommandLine::usage(program).c_str());
        return 0;
    }

    std::string logPath = cli_.logPath;
    if (logPath.empty()) {
        auto dir = Xdg::dataHome() / "truckgame";
        // An error text from ensureDirectory() leaves the path empty, and the run goes on without
        // a log file.
        if (Xdg::ensureDirectory(dir).empty()) logPath = (dir / "truckgame.log").string();
    }
    if (!logPath.empty()) Log::openFile(logPath);

    ConfigHost::configure(cli_.configHost, cli_.caFile);
    AppServices::instance().setUnattended(cli_.unattended());
    const std::string assets = assetDirectory();
    Templates::setDirectory(assets + "/templates");

    Time::reset();
    session_ = std::make_unique<Session>();
    World& world = session_->world;
    SceneManager& scenes = session_->scenes;
    bool registryOk = scenes.loadRegistry(assets);

    if (cli_.checkAssets) {
        std::vector<std::string> errors = AssetCheck::run(world, assets);
        // Added only when the check found nothing itself, so that an unreadable scene list does
        // not pass with 0 errors.
        if (!registryOk && errors.empty()) errors.push_back(assets + "/scenes/scenes.json: the scene list could not be read");
        for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        std::fprintf(stderr, "check-assets: %zu error(s)\n", errors.size());
        return errors.empty() ? 0 : 1;
    }
    if (!registryOk) return 1;
    if (!cli_.scene.empty() && scenes.fileOf(cli_.scene).empty()) {
        std::string names;
        for (const SceneInfo& s : scenes.scenes()) names += (names.empty() ? "" : ", ") + s.name;
        Log::error("--scene " + cli_.scene + ": no such scene; the scenes are: " + names);
        return 2;
    }

    Preferences& prefs = Preferences::instance();
    prefs.setNoticeHandler([](const std::string& message) { Notices::instance().post(message, 6.0f); });
    prefs.open(cli_.prefsPath.empty() ? Preferences::defaultPath() : std::filesystem::path(cli_.prefsPath));
    if (std::string why = prefs.saveBlocked(); !why.empty())
        Notices::instance().post("Progress in this game will not be saved: " + why + ".", 8.0f);
    // This file and the push device file are derived from prefs.path(), so the preferences must be
    // open by now.
    LocalGameServices::instance().open(LocalGameServices::defaultFile(prefs.path()));
    PushClient& push = PushClient::instance();
    push.configureHost(cli_.pushHost);
    push.setDeviceFile(PushClient::defaultDeviceFile(prefs.path()));
    if (!cli_.openNotification.empty())
        if (std::string why = push.openNotification(cli_.openNotification); !why.empty())
            Log::error("--open-notification: " + why);

    if (!session_->modules.install(world, cli_)) return 1;
    world.addModule<PreferencesSaver>();
    firstFrame_.watch(world, scenes);
    if (setup_) setup_(world, scenes, cli_);

    std::string first = cli_.scene.empty() ? firstScene_ : cli_.scene;
    if (first.empty()) {
        if (scenes.scenes().empty()) {
            Log::error(assets + "/scenes/scenes.json lists no scenes");
            return 1;
        }
        first = scenes.scenes().front().name;
    }
    firstFrame_.loadStarting();
    if (!scenes.loadNow(first)) return 1;

    // The fixed 60 Hz clock makes a run repeatable: headless runs, the autopilot and
    // screenshots taken after N frames see the same game time on every machine.
    fixedClock_ = cli_.headless || cli_.autopilot || !cli_.screenshotPath.empty();
    // -1 means no limit; 0 ends the run before its first step.
    maxFrames_ = cli_.frames.value_or(-1);
    frameCount_ = 0;
    return std::nullopt;
}

bool GameRunner::frame() {
    // With a limit of 3, the counts 0, 1 and 2 get a step and the fourth call returns false.
    if (maxFrames_ >= 0 && frameCount_ >= maxFrames_) return false;
    float dt = 1.0f / 60.0f;
    const auto now = std::chrono::steady_clock::now();
    // The first frame has no earlier time to measure from, so it takes 1/60 s even on the real
    // clock.
    if (!fixedClock_ && frameCount_ > 0) dt = std::chrono::duration<float>(now - lastFrame_).count();
    lastFrame_ = now;
    ++frameCount_;
    World& world = session_->world;
    firstFrame_.frameStarting();
    world.step(dt);
    firstFrame_.frameDone();
    frameTimes_.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count());
    if (AppServices::instance().quitRequested()) return false;
    if (frameHook_ && !frameHook_(world)) return false;
    return true;
}

int GameRunner::finish() {
    int code = exitCode_;
    Log::info("frames: " + frameTimes_.summary());
    // The modules finish while the world still exists and before the save below, so a preference
    // changed here is still written.
    session_->modules.finish(session_->world, cli_);
    WebRequest::cancelAll();
    // One last try even when the latest change already failed: the disk may have room again.
    Preferences& prefs = Preferences::instance();
    if (prefs.dirty() && !prefs.save()) {
        Log::error("the progress of this run could not be saved to " + prefs.path().string());
        // A failed save turns 0 into 1 but does not replace a code the game set itself.
        if (code == 0) code = 1;
    }
    session_.reset();
    return code;
}

}  // namespace eng
