#pragma once
#include <string>
#include <unordered_map>

#include "platform/core/Handle.h"

namespace eng {

class GameObject;
class World;

// A field naming a template, written {"template": "<name>"}. Unlike an object reference
// to a template it loads nothing with the scene: a level offering ten trucks parses
// only the one it places.
struct TemplateRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

// Templates loaded by name from assets/templates/<name>.json and kept as inactive
// originals; instantiating one makes a live deep copy.
class Templates {
public:
    static void setDirectory(std::string dir);
    static const std::string& directory();
    // The original, loaded on first use; nullptr (with an error logged) when missing or broken.
    static GameObject* load(World& world, const std::string& name);
    static GameObject* instantiate(World& world, const std::string& name, GameObject* parent = nullptr);
    // Keeps an object built in code as the template `name`, out of the scene and asleep.
    static void add(World& world, const std::string& name, GameObject& original);
    static void clear();

private:
    static std::unordered_map<std::string, Handle<GameObject>>& cache();
};

}  // namespace eng
