#pragma once
// Content checks of the gameplay scenes, the truck templates and the cargo
// templates: the authored facts that the level, trigger and crane code rely on
// without checking them. `truckgame --check-assets` runs them over every file.
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

class LevelAssetRules {
public:
    // One line per fault, "file: /Object/Path: Component.field: what is wrong".
    static void check(const std::string& file, const std::vector<eng::GameObject*>& roots,
                      std::vector<std::string>& errors);
};
