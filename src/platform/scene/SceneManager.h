#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace eng {

class Component;
class World;

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

// The registry of scenes (assets/scenes/scenes.json lists them in build order) and
// the switch between them. A requested load replaces the current scene after the
// current frame's destruction point; objects marked to survive stay.
class SceneManager {
public:
    explicit SceneManager(World& world);
    static SceneManager* instance() { return instance_; }
    ~SceneManager();

    // Reads the build list; false (with errors logged) when it is missing or broken.
    bool loadRegistry(const std::string& assetDir);
    void addScene(const std::string& name, const std::string& file);
    const std::vector<SceneInfo>& scenes() const { return scenes_; }
    int buildIndexOf(const std::string& name) const;
    std::string fileOf(const std::string& name) const;

    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    bool loadPending() const { return !pending_.empty(); }
    // When the last switch was asked for: how long a switch takes is counted from here.
    std::chrono::steady_clock::time_point lastRequestTime() const { return requestedAt_; }
    const SceneInfo& activeScene() const { return active_; }

    // Called after a scene has loaded (objects created, awake and onEnable run).
    // Listeners owned by a component go away with it.
    void addLoadedListener(Component* owner, std::function<void(const SceneInfo&)> fn);
    void addLoadedListener(std::function<void(const SceneInfo&)> fn);

    // Runs a pending switch now; the world calls this at its scene-switch point.
    void applyPending();
    // Loads a scene at once (start-up and tests).
    bool loadNow(const std::string& name);

private:
    struct Listener {
        bool owned = false;
        Handle<Component> owner;
        std::function<void(const SceneInfo&)> fn;
    };
    static inline SceneManager* instance_ = nullptr;
    World& world_;
    std::string assetDir_;
    std::vector<SceneInfo> scenes_;
    std::vector<std::string> files_;
    std::string pending_;
    std::chrono::steady_clock::time_point requestedAt_{};
    SceneInfo active_;
    std::vector<Listener> listeners_;
};

}  // namespace eng
