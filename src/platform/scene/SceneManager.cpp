/*
 * Keeps the list of scenes by name and build index, and carries out the switch from one to the
 * next. A request through loadScene only records a name; the world's scene-switch hook later runs
 * applyPending, which passes that name to loadNow. loadNow builds the new scene asleep, unloads
 * the old one, wakes the new one and then tells the listeners. scenes_ and files_ run in parallel,
 * and a scene's build index is its position in both.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/app/DataFile.h"
#include "platform/app/Discard.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace eng {

SceneManager::SceneManager(World& world) : world_(world) {
    instance_ = this;
    // The hook captures this manager's address, which is why the destructor takes it out again.
    world_.setSceneSwitchHook([this] { applyPending(); });
}

SceneManager::~SceneManager() {
    world_.setSceneSwitchHook(nullptr);
    // A manager constructed later has taken over instance_ and must keep it.
    if (instance_ == this) instance_ = nullptr;
}

bool SceneManager::loadRegistry(const std::string& assetDir) {
    assetDir_ = assetDir;
    const std::string path = assetDir + "/scenes/scenes.json";
    std::string text;
    nlohmann::json doc;
    if (std::string why = DataFile::read(path, text); !why.empty()) {
        Log::error(path + ": cannot read the scene list: " + why);
        return false;
    }
    if (std::string why = DataFile::parseJson(text, doc); !why.empty()) {
        Log::error(path + ": " + why);
        return false;
    }
    // A root that is not an object yields end(), so the test below covers both a wrong root and a
    // missing key.
    auto list = doc.is_object() ? doc.find("scenes") : doc.end();
    if (list == doc.end() || !list->is_array()) {
        Log::error(path + ": expected {\"scenes\": [names]}");
        return false;
    }
    for (const auto& s : *list) {
        // The name becomes part of a path, so a '/' would lead into another directory. The type
        // test comes first because get_ref throws on a value that is not a string.
        if (!s.is_string() || s.get_ref<const std::string&>().empty() ||
            s.get_ref<const std::string&>().find('/') != std::string::npos) {
            Log::error(path + ": every entry of \"scenes\" must be a scene name, got " + DataFile::describe(s));
            return false;
        }
        addScene(s.get<std::string>(), assetDir + "/scenes/" + s.get<std::string>() + ".json");
    }
    return true;
}

void SceneManager::addScene(const std::string& name, const std::string& file) {
    // The size is read before the push, so the first scene gets index 0; files_ must grow in step
    // for fileOf to find the right path.
    scenes_.push_back({name, static_cast<int>(scenes_.size())});
    files_.push_back(file);
}

// The first match wins when a name was added twice; -1 means unknown.
int SceneManager::buildIndexOf(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name) return s.buildIndex;
    return -1;
}

std::string SceneManager::fileOf(const std::string& name) const {
    int i = buildIndexOf(name);
    return i < 0 ? std::string() : files_[static_cast<size_t>(i)];
}

bool SceneManager::loadScene(const std::string& name) {
    if (buildIndexOf(name) < 0) {
        Log::error("loadScene: no scene named '" + name + "' in the build list");
        return false;
    }
    // Only one request is kept: a second one before the switch point replaces the first and
    // restarts its clock.
    pending_ = name;
    requestedAt_ = std::chrono::steady_clock::now();
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
        Log::error("loadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    return loadScene(scenes_[static_cast<size_t>(buildIndex)].name);
}

void SceneManager::addLoadedListener(Component* owner, std::function<void(const SceneInfo&)> fn) {
    // The owned flag is needed because an empty handle alone cannot tell a listener whose owner is
    // gone from one that never had an owner.
    listeners_.push_back({true, Handle<Component>(owner), std::move(fn)});
}

void SceneManager::addLoadedListener(std::function<void(const SceneInfo&)> fn) {
    listeners_.push_back({false, {}, std::move(fn)});
}

void SceneManager::applyPending() {
    if (pending_.empty()) return;
    std::string name;
    // Emptied before the load, so a loadScene call made while objects wake or listeners run stays
    // pending for the next switch point.
    name.swap(pending_);
    loadNow(name);
}

bool SceneManager::loadNow(const std::string& name) {
    const std::string file = fileOf(name);
    if (file.empty()) {
        Log::error("loadScene: no scene named '" + name + "' in the build list");
        return false;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // The parsed files are freed on another thread once the scene is up.
    Discard::Hold freeAfterTheLoad;
    // parsedSeconds is a running total over all files, so each phase's share is the difference
    // between two readings.
    const double parsedAtStart = SceneLoader::parsedSeconds();
    // Built whole and asleep before the current scene goes, so a broken file leaves it playing.
    SceneLoadResult r = SceneLoader::buildFile(world_, file);
    if (!r.ok()) {
        for (auto& e : r.errors) Log::error(e);
        Log::error("scene '" + name + "' failed to load" +
                   (active_.name.empty() ? std::string() : "; staying in '" + active_.name + "'"));
        return false;
    }
    const auto built = Clock::now();
    const double parsedAtBuilt = SceneLoader::parsedSeconds();
    // The new roots are already in this world and have to outlast the unload, as activate wakes
    // them next.
    world_.unloadSceneObjects(r.roots);
    const auto unloaded = Clock::now();
    SceneLoader::activate(world_, r);
    const auto woken = Clock::now();
    // Set after waking: code in awake or onEnable still sees the previous scene in activeScene(),
    // while listeners get the new one.
    active_ = {name, buildIndexOf(name)};
    // Templates read while waking (the level's truck and cargo) count as templates, not as waking.
    const double parsedWhileBuilding = (parsedAtBuilt - parsedAtStart) * 1000;
    const double parsedWhileWaking = (SceneLoader::parsedSeconds() - parsedAtBuilt) * 1000;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    char timing[160];
    // Parsing is taken out of the phases it happened in. If building took 50 ms with 20 ms of
    // parsing, 12 ms of it the scene's own, and waking parsed 5 ms more, this prints JSON 12,
    // templates 13 and build 30.
    std::snprintf(timing, sizeof timing,
                  " in %.1f ms (JSON parse %.1f ms, its templates' %.1f ms; build %.1f ms, unload %.1f ms, wake %.1f ms)",
                  ms(woken - start), r.parseSeconds * 1000, parsedWhileBuilding + parsedWhileWaking - r.parseSeconds * 1000,
                  ms(built - start) - parsedWhileBuilding, ms(unloaded - built), ms(woken - unloaded) - parsedWhileWaking);
    Log::info("scene loaded: " + name + timing);
    // Listeners may add listeners; walk a copy and drop the dead ones after.
    auto snapshot = listeners_;
    for (auto& l : snapshot)
        if (!l.owned || l.owner) l.fn(active_);
    // Erases from the live list, not the copy, so listeners added during the calls stay and are
    // first called at the next load.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.owned && !l.owner; }),
                     listeners_.end());
    return true;
}

}  // namespace eng
