/*
 * Loads template files by name, keeps one original for each name and copies it into the world on
 * request. load tries the cache first and otherwise reads the file through SceneLoader, which may
 * call back into load for templates the file refers to. Objects built in code enter the same cache
 * through add.
 */
#include "platform/scene/Templates.h"

#include <algorithm>
#include <vector>

#include "platform/app/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"

namespace eng {

ENG_STRUCT(TemplateRef) { r.field("template", &TemplateRef::name); }

namespace {
std::string& templateDir() {
    // A function-local static is ready at first use, even during another file's static
    // initialisation.
    static std::string dir = std::string(TRUCKGAME_ASSET_DIR) + "/templates";
    return dir;
}
}  // namespace

// Originals already cached stay in use; only later file loads look in the new directory.
void Templates::setDirectory(std::string dir) { templateDir() = std::move(dir); }
const std::string& Templates::directory() { return templateDir(); }

std::unordered_map<std::string, Handle<GameObject>>& Templates::cache() {
    static std::unordered_map<std::string, Handle<GameObject>> c;
    return c;
}

void Templates::clear() { cache().clear(); }

GameObject* Templates::load(World& world, const std::string& name) {
    auto& c = cache();
    // An entry whose original has been destroyed reads as null and falls through to a fresh load.
    if (auto it = c.find(name); it != c.end() && it->second) return it->second.get();
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
        Log::error("template '" + name + "': not a valid template name");
        return nullptr;
    }
    // Templates being loaded, outermost first: one that includes itself, directly or
    // through others, would otherwise recurse until the stack runs out.
    static std::vector<std::string> loading;
    // If A refers to B and B to A, the inner call finds A in the list and logs "A -> B -> A".
    if (std::find(loading.begin(), loading.end(), name) != loading.end()) {
        std::string chain;
        for (const std::string& n : loading) chain += n + " -> ";
        Log::error("template '" + name + "' includes itself (" + chain + name + ")");
        return nullptr;
    }
    const std::string path = templateDir() + "/" + name + ".json";
    loading.push_back(name);
    SceneLoadResult r = SceneLoader::loadFile(world, path, true);
    loading.pop_back();
    if (!r.ok()) {
        for (auto& e : r.errors) Log::error(e);
        return nullptr;
    }
    // The cache and instantiate deal in one object per name, so the roots just loaded are
    // destroyed before giving up.
    if (r.roots.size() != 1) {
        Log::error(path + ": a template file holds exactly one root object, found " + std::to_string(r.roots.size()));
        for (GameObject* o : r.roots) world.destroyImmediate(o);
        return nullptr;
    }
    c[name] = r.roots.front();
    return r.roots.front();
}

GameObject* Templates::instantiate(World& world, const std::string& name, GameObject* parent) {
    GameObject* original = load(world, name);
    return original ? world.instantiate(*original, parent) : nullptr;
}

void Templates::add(World& world, const std::string& name, GameObject& original) {
    world.registerTemplate(&original);
    // Replaces an existing entry of that name; the earlier original is not destroyed here.
    cache()[name] = &original;
}

}  // namespace eng
