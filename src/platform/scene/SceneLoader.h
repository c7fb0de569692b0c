#pragma once
// Builds scene objects from the JSON scene and template files under assets/.
//
// File shape:
//   { "objects": [ {
//       "name": "Truck", "id": "truck", "tag": "Player", "layer": 8, "active": true,
//       "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [ { "type": "BoxCollider", "enabled": true, "size": [2, 1, 4] } ],
//       "children": [ ... ] },
//     { "template": "Goods_1", "name": "Cargo", "position": [3, 0, 0] } ] }
// Field values: numbers, bools, strings, enum names (or numbers), [x, y(, z)] vectors,
// rotations as Euler degrees, colours as [r, g, b(, a)] in 0..1 or "#rrggbb(aa)",
// references as {"ref": "<id>"}, {"path": "Root/Child"} or {"template": "<name>"} (a template's
// original, loaded with the file; null for none), lists as arrays,
// records as objects (a TemplateRef, also {"template": "<name>"}, loads nothing).
#include <string>
#include <vector>

namespace eng {

class GameObject;
class World;

struct SceneLoadResult {
    std::vector<GameObject*> roots;
    std::vector<bool> activeFlags;    // each root's own active flag, as the file sets it
    std::vector<std::string> errors;  // "file: /Object/Path: Component.field: what was wrong"
    double parseSeconds = 0;          // of the file's JSON text alone
    double templateParseSeconds = 0;  // of the templates' files it loaded
    bool ok() const { return errors.empty(); }
};

class SceneLoader {
public:
    // Builds every object of a file, inactive and not yet awake, in one pass over
    // it. On any error nothing stays in the world and the result lists the errors.
    // Files must be regular files; nesting deeper than the JSON reader's limit is an error.
    static SceneLoadResult buildFile(World& world, const std::string& path);
    static SceneLoadResult buildText(World& world, const std::string& text, const std::string& fileLabel);
    // Wakes what buildFile built (awake and onEnable run).
    static void activate(World& world, const SceneLoadResult& built);
    static void keepAsTemplates(World& world, const SceneLoadResult& built);

    // Loads a file into the world. On any error nothing stays in the world and the
    // result lists every error found. `asTemplate` keeps the roots as inactive templates.
    static SceneLoadResult loadFile(World& world, const std::string& path, bool asTemplate = false);
    static SceneLoadResult loadText(World& world, const std::string& text, const std::string& fileLabel,
                                    bool asTemplate = false);

    // JSON parse time of every file read so far, scenes and templates.
    static double parsedSeconds() { return parsedSecondsTotal; }

private:
    static double parsedSecondsTotal;
};

}  // namespace eng
