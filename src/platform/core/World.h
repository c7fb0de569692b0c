#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Module.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace eng {

struct DelayedCall {
    Handle<Component> target;
    std::string method;
    double due = 0;
    float rate = -1;  // < 0: once
    uint64_t seq = 0;
    bool cancelled = false;
    bool fired = false;  // a one-off call taken into the current flush
};

// The one live world: owns every scene object, runs the frame, services delayed
// calls and routines, and applies deferred destruction.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current() { return current_; }

    // ---- objects ----
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the destruction point of this frame (or after `delay` game seconds).
    void destroy(GameObject* object, float delay = 0);
    void destroy(Component* component);
    // At once; not from inside a callback of the object itself.
    void destroyImmediate(GameObject* object);
    // Deep copy with every reference inside the copy remapped to the copy.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    void setDontDestroyOnLoad(GameObject* object);

    // A name, or a path: "/A/B" from a root, "A/B" a B under an A anywhere. Active objects only.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : roots_)
            if (T* t = r->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : roots_)
            for (T* t : r->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // ---- modules ----
    template <class M>
    M* module() const {
        auto it = moduleIndex_.find(typeid(M));
        return it == moduleIndex_.end() ? nullptr : static_cast<M*>(it->second);
    }
    template <class M, class... Args>
    M* addModule(Args&&... args) {
        auto m = std::make_unique<M>(std::forward<Args>(args)...);
        M* raw = m.get();
        moduleIndex_[typeid(M)] = raw;
        modules_.push_back(std::move(m));
        return raw;
    }

    // ---- frame ----
    // Runs one frame that lasted `unscaledDelta` real seconds.
    void step(float unscaledDelta);
    // Called between destruction and rendering when a scene switch was requested.
    void setSceneSwitchHook(std::function<void()> hook) { sceneSwitchHook_ = std::move(hook); }
    const std::function<void()>& sceneSwitchHook() const { return sceneSwitchHook_; }

    // ---- delayed calls and routines (used through Component) ----
    void scheduleCall(Component* target, const std::string& method, float delay, float rate);
    void cancelCalls(const Component* target, const std::string* method);
    bool hasCall(const Component* target, const std::string* method) const;
    size_t pendingCallCount() const;
    RoutineRef startRoutine(Component* owner, Routine routine, std::string name);
    void stopRoutines(const Component* owner, const std::string* name);
    void stopRoutine(const RoutineRef& ref);
    size_t runningRoutineCount() const;

    // Activates freshly loaded or copied trees (inactive until now) so that every
    // object is findable before the first awake runs, then calls awake and onEnable
    // through them in order.
    void activateLoaded(const std::vector<GameObject*>& roots, const std::vector<bool>& activeFlags);

    // Unloads every object not marked to survive (scene change), except `keep`
    // (the next scene, built and waiting to wake).
    void unloadSceneObjects(const std::vector<GameObject*>& keep = {});

    // Internal, used by GameObject and Component.
    void componentActivated(Component* c);
    void componentDestroyedNow(Component* c);
    void addRoot(GameObject* o);
    void removeRoot(GameObject* o);
    void registerTemplate(GameObject* o);

private:
    static void markActive(GameObject* o, bool parentActive, std::vector<GameObject*>& order);
    void runStarts();
    void runList(UpdateList which);
    void compactList(UpdateList which);
    void runDelayedCalls();
    void runRoutines();
    void resumeRoutine(RoutineRecord& r);
    void sweepRoutines();
    void flushDestruction();
    void destroyNow(GameObject* object);
    void destroyComponentNow(Component* c);
    void deactivateForDestroy(GameObject* object);
    GameObject* findActive(GameObject* root, std::string_view name) const;

    static inline World* current_ = nullptr;

    std::unordered_set<GameObject*> objects_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> templates_;

    std::vector<std::unique_ptr<Module>> modules_;
    std::unordered_map<std::type_index, Module*> moduleIndex_;

    struct CallList {
        std::vector<Component*> items;  // null where a component left; compacted after a walk
        bool dirty = false;
    };
    CallList lists_[kUpdateListCount];  // by UpdateList
    CallList& list(UpdateList which) { return lists_[static_cast<size_t>(which)]; }
    std::vector<Handle<Component>> startQueue_;

    std::vector<DelayedCall> calls_;
    uint64_t callSeq_ = 0;

    std::vector<std::shared_ptr<RoutineRecord>> routines_;
    uint64_t routineSeq_ = 0;
    int resumeDepth_ = 0;

    struct PendingDestroy {
        Handle<GameObject> object;
        Handle<Component> component;
        double due = 0;
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::function<void()> sceneSwitchHook_;
};

}  // namespace eng
