/*
 * Checks that Autopilot::load refuses broken route files with a message a route's author can act
 * on, and that the routes in the asset directory load. Each bad text is written to a temporary
 * file, loaded and removed again. A refusal means a null result plus an error that holds the
 * file's path and the reason. Cases that could hang the loader, a route including itself and a
 * FIFO, are tried separately.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/Autopilot.h"

namespace {

std::string writeRoute(const std::string& name, const std::string& text) {
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // routes.
    auto path = std::filesystem::temp_directory_path() / ("route-" + std::to_string(::getpid()) + "-" + name + ".json");
    std::ofstream(path) << text;
    return path.string();
}

}  // namespace

TEST(AutopilotRoute, BrokenRoutesNameTheFileAndTheStep) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // Steps are numbered from 0, so a fault in the second step reads steps[1]. The large numbers
    // fail at different stages: 1e300 fits a double but exceeds the limit of 1e9, 1e39 is beyond
    // the range of a float, and 1e999 does not even fit a double, so parsing stops before any step
    // is looked at.
    const Case cases[] = {
        {"not-json", R"({"steps": [ )", "parse error"},
        {"no-steps", R"({"timeLimit": 10})", "steps"},
        {"unknown-step", R"({"steps": [ {"wait": 1}, {"fly": [0, 0]} ]})", "steps[1]: unknown step"},
        {"bad-point", R"({"steps": [ {"drive": [[1, 2, 3]]} ]})", "steps[0]: a point is [x, z]"},
        {"empty-drive", R"({"steps": [ {"drive": []} ]})", "steps[0]: drive needs points"},
        {"bad-key", R"({"steps": [ {"hold": ["warp"], "seconds": 1} ]})", "steps[0]: unknown key 'warp'"},
        {"huge-wait", R"({"steps": [ {"wait": 1e300} ]})", "steps[0]: \"wait\" must be a number from 0 to 1e9"},
        {"negative-speed", R"({"steps": [ {"drive": [[0, 0]], "speed": -5} ]})", "steps[0]: \"speed\""},
        {"point-out-of-range", R"({"steps": [ {"stopAt": [1e39, 0]} ]})", "steps[0]: a point is [x, z]"},
        {"overflow", R"({"steps": [ {"wait": 1e999} ]})", "number overflow"},
        {"steps-an-object", R"({"steps": {"wait": 1}})", "\"steps\" must be a list"},
        {"step-a-number", R"({"steps": [ 5 ]})", "steps[0]: a step is an object"},
        {"deep", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", "nested deeper than"},
        {"bad-level-end", R"({"steps": [ {"waitLevelEnd": "maybe"} ]})", "steps[0]: \"waitLevelEnd\" is"},
        {"no-such-level", R"({"steps": [ {"expectLevelOpen": 16} ]})", "steps[0]: levels are 1 to 15"},
        {"missing-include", R"({"steps": [ {"include": "nowhere.json"} ]})", "steps[0]: cannot read the included route"},
    };
    for (const Case& c : cases) {
        std::string path = writeRoute(c.name, c.text);
        std::string error;
        EXPECT_EQ(Autopilot::load(path, 1, error), nullptr) << c.name;
        // Path and reason are searched for separately, so the wording between them may change
        // freely.
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
        std::filesystem::remove(path);
    }
    std::string error;
    // A route that includes itself is refused, not read forever.
    const std::string self = writeRoute("self", "");
    // The file was first written empty just to learn its path, and now gets its own bare name as
    // the include. The name is found beside the including file, so each read leads to the next
    // until the depth limit ends it.
    std::ofstream(self) << R"({"steps": [ {"include": ")" << std::filesystem::path(self).filename().string() << R"("} ]})";
    EXPECT_EQ(Autopilot::load(self, 1, error), nullptr);
    EXPECT_NE(error.find("includes nest deeper than 4"), std::string::npos) << error;
    std::filesystem::remove(self);
    EXPECT_EQ(Autopilot::load("/nonexistent/route.json", 1, error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    // A FIFO in place of a route would block the start for good.
    auto fifo = std::filesystem::temp_directory_path() / ("route-fifo-" + std::to_string(::getpid()));
    // Opening a FIFO for reading waits for a writer, and none exists here. A loader that opened
    // the path before checking its type would hang this test instead of failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(Autopilot::load(fifo.string(), 1, error), nullptr);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    std::filesystem::remove(fifo);
}

TEST(AutopilotRoute, EveryShippedRouteLoads) {
    // Every entry of the folder is loaded, so a new route is covered without a change here, and a
    // file that is not a route makes the test fail.
    for (auto& entry : std::filesystem::directory_iterator(std::string(TRUCKGAME_ASSET_DIR) + "/autopilot")) {
        std::string error;
        EXPECT_NE(Autopilot::load(entry.path().string(), 1, error), nullptr) << error;
    }
}
