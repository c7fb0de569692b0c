#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace eng {

SceneManager::SceneManager(World& world) : world_(world) {
    instance_ = this;
    world_.setSceneSwitchHook([this] { applyPending(); });
}

SceneManager::~SceneManager() {
    world_.setSceneSwitchHook(nullptr);
    if (instance_ == this) instance_ = nullptr;
}

bool SceneManager::loadRegistry(const std::string& assetDir) {
    assetDir_ = assetDir;
    const std::string path = assetDir + "/scenes/scenes.json";
    std::ifstream in(path);
    if (!in) {
        Log::error(path + ": cannot open the scene list");
        return false;
    }
    try {
        nlohmann::json doc = nlohmann::json::parse(in);
        const auto& list = doc.at("scenes");
        if (!list.is_array()) throw std::runtime_error("\"scenes\" must be a list of names");
        for (const auto& s : list) {
            if (!s.is_string()) throw std::runtime_error("every entry of \"scenes\" must be a scene name");
            addScene(s.get<std::string>(), assetDir + "/scenes/" + s.get<std::string>() + ".json");
        }
    } catch (const std::exception& e) {
        Log::error(path + ": " + e.what());
        return false;
    }
    return true;
}

void SceneManager::addScene(const std::string& name, const std::string& file) {
    scenes_.push_back({name, static_cast<int>(scenes_.size())});
    files_.push_back(file);
}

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
    pending_ = name;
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
    listeners_.push_back({true, Handle<Component>(owner), std::move(fn)});
}

void SceneManager::addLoadedListener(std::function<void(const SceneInfo&)> fn) {
    listeners_.push_back({false, {}, std::move(fn)});
}

void SceneManager::applyPending() {
    if (pending_.empty()) return;
    std::string name;
    name.swap(pending_);
    loadNow(name);
}

bool SceneManager::loadNow(const std::string& name) {
    const std::string file = fileOf(name);
    if (file.empty()) {
        Log::error("loadScene: no scene named '" + name + "' in the build list");
        return false;
    }
    // A dry run as inactive templates first, so a broken file leaves the current scene playing.
    SceneLoadResult check = SceneLoader::loadFile(world_, file, true);
    for (GameObject* o : check.roots) world_.destroyImmediate(o);
    if (!check.ok()) {
        for (auto& e : check.errors) Log::error(e);
        Log::error("scene '" + name + "' failed to load" +
                   (active_.name.empty() ? std::string() : "; staying in '" + active_.name + "'"));
        return false;
    }
    world_.unloadSceneObjects();
    SceneLoadResult r = SceneLoader::loadFile(world_, file);
    if (!r.ok()) {
        for (auto& e : r.errors) Log::error(e);
        return false;
    }
    active_ = {name, buildIndexOf(name)};
    Log::info("scene loaded: " + name);
    // Listeners may add listeners; walk a copy and drop the dead ones after.
    auto snapshot = listeners_;
    for (auto& l : snapshot)
        if (!l.owned || l.owner) l.fn(active_);
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.owned && !l.owner; }),
                     listeners_.end());
    return true;
}

}  // namespace eng
