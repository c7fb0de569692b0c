#pragma once
// `--check-assets`: loads every scene and template and runs the registered
// content checks, collecting every error instead of stopping at the first.
#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class World;

class AssetCheck {
public:
    // A content rule over one loaded file's roots (inactive templates): append one line per
    // fault, naming the file and object.
    using Rule = std::function<void(const std::string& file, const std::vector<GameObject*>& roots,
                                    std::vector<std::string>& errors)>;
    static void addRule(std::string name, Rule rule);

    // Returns every error found under assetDir.
    static std::vector<std::string> run(World& world, const std::string& assetDir);

private:
    struct Named {
        std::string name;
        Rule rule;
    };
    static std::vector<Named>& rules();
};

}  // namespace eng
