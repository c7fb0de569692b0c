/*
 * Loads the listed scenes and then the template files one at a time into the given world, runs the
 * registered rules on each, and gathers the faults as text lines. Rules must be added before the
 * run that should apply them. Problems with the scene list itself become lines in the same result,
 * so the templates are still checked.
 */
#include "platform/runtime/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/DataFile.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Templates.h"

namespace eng {

std::vector<AssetCheck::Named>& AssetCheck::rules() {
    // Built on first use, so rules can be registered from static initialisers in other source
    // files, whatever order those run in.
    static std::vector<Named> r;
    return r;
}

void AssetCheck::addRule(std::string name, Rule rule) { rules().push_back({std::move(name), std::move(rule)}); }

std::vector<std::string> AssetCheck::run(World& world, const std::string& assetDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> errors;
    std::vector<std::string> files;

    const fs::path list = fs::path(assetDir) / "scenes" / "scenes.json";
    // A bad entry ends the list but keeps what came before: with ["a", 5], scene a is still
    // checked and the 5 becomes one error line.
    try {
        std::string text;
        if (std::string why = DataFile::read(list, text); !why.empty())
            throw std::runtime_error("cannot read the scene list: " + why);
        nlohmann::json doc;
        if (std::string why = DataFile::parseJson(text, doc); !why.empty()) throw std::runtime_error(why);
        for (const auto& s : doc.at("scenes")) {
            fs::path f = fs::path(assetDir) / "scenes" / (s.get<std::string>() + ".json");
            if (!fs::exists(f)) errors.push_back(list.string() + ": scene '" + s.get<std::string>() + "' has no file " + f.string());
            else files.push_back(f.string());
        }
    } catch (const std::exception& e) {
        errors.push_back(list.string() + ": " + e.what());
    }
    std::vector<std::string> templates;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty range instead of an exception.
    for (auto& entry : fs::directory_iterator(fs::path(assetDir) / "templates", ec))
        if (entry.path().extension() == ".json") templates.push_back(entry.path().string());
    // Directory order is unspecified; sorting keeps the error order the same between runs.
    std::sort(templates.begin(), templates.end());
    files.insert(files.end(), templates.begin(), templates.end());

    for (const std::string& f : files) {
        SceneLoadResult r = SceneLoader::loadFile(world, f, true);
        errors.insert(errors.end(), r.errors.begin(), r.errors.end());
        // Rules see only files that loaded properly, so they need not cope with half-read content.
        if (r.ok())
            for (auto& rule : rules()) rule.rule(f, r.roots, errors);
        // Roots of a failed load are removed as well, so one file's objects are not in the world
        // when the next one loads.
        for (GameObject* o : r.roots) world.destroyImmediate(o);
    }
    return errors;
}

}  // namespace eng
