// Scene load figures: the JSON parse of a scene file against building its objects
// (templates included) and against the whole load, averaged over repeated loads.
//   scene_bench [scene name, default theme_01] [repeats, default 50]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/app/DataFile.h"
#include "platform/app/Discard.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Templates.h"

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "theme_01";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    const std::string assets = TRUCKGAME_ASSET_DIR;
    const std::string file = assets + "/scenes/" + name + ".json";
    eng::Templates::setDirectory(assets + "/templates");
    eng::Log::setStderrEnabled(false);
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };

    double parse = 0, build = 0, buildCold = 0;
    for (int i = 0; i < repeats; ++i) {
        std::string text;
        if (std::string why = eng::DataFile::read(file, text); !why.empty()) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), why.c_str());
            return 1;
        }
        nlohmann::json doc;
        auto t0 = Clock::now();
        eng::DataFile::parseJson(text, doc);
        parse += ms(Clock::now() - t0);

        // A new world each time: templates load again, as they do in a fresh game.
        eng::Templates::clear();
        eng::World world;
        // As in the game's scene loads: the documents are freed after the load, not during it.
        std::optional<eng::Discard::Hold> hold(std::in_place);
        auto t1 = Clock::now();
        eng::SceneLoadResult r = eng::SceneLoader::buildFile(world, file);
        double b = ms(Clock::now() - t1);
        hold.reset();
        eng::Discard::drain();
        if (!r.ok()) {
            std::fprintf(stderr, "%s\n", r.errors.front().c_str());
            return 1;
        }
        buildCold += b;
        // Again with the templates already loaded.
        for (eng::GameObject* o : r.roots) world.destroyImmediate(o);
        hold.emplace();
        auto t2 = Clock::now();
        eng::SceneLoadResult again = eng::SceneLoader::buildFile(world, file);
        build += ms(Clock::now() - t2);
        hold.reset();
        eng::Discard::drain();
        for (eng::GameObject* o : again.roots) world.destroyImmediate(o);
    }
    std::printf("scene %s, %d loads: JSON parse %.2f ms, read+parse+build %.2f ms (%.2f ms with templates cached), ratio %.2f\n",
                name.c_str(), repeats, parse / repeats, buildCold / repeats, build / repeats, buildCold / parse);
    return 0;
}
