/*
 * Feeds arbitrary bytes to the readers for preferences, scenes and autopilot routes and aborts
 * when one breaks a rule it must keep. Rejecting the input is a normal result; what counts is the
 * state left behind and the error text. The table in targets gives callers each function under a
 * name, and find looks one up. Preferences go through real files in a directory of this process,
 * while scenes and routes are parsed from memory.
 */
#include "FuzzTargets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/Autopilot.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Templates.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Writes to stderr directly because quiet has turned the log's own output off. The abort is what a
// fuzzer or test runner sees as the failure.
[[noreturn]] void broken(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

// Files go to memory where the system offers it: every save syncs.
const fs::path& workDir() {
    static const fs::path dir = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running side by side out of each other's files.
        fs::path d = base / ("truckgame-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void quiet() {
    // The static initialiser runs once per process, so calling this for every input costs almost
    // nothing.
    static const bool once = [] {
        eng::Log::setStderrEnabled(false);
        return true;
    }();
    (void)once;
}

}  // namespace

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"preferences", preferences},
        {"scene", scene},
        {"route", route},
        // The XML configuration reader joins here once it exists: its entry, a
        // corpus folder of the same name and a main in tools/fuzz.
    };
    return all;
}

// The pointer leads into the static table and stays valid until the program ends; an unknown name
// gives null.
const Target* find(const std::string& name) {
    for (const Target& t : targets())
        if (name == t.name) return &t;
    return nullptr;
}

// Whatever loads must save, and what it saves must load back to the same file.
void preferences(const uint8_t* data, size_t size) {
    quiet();
    const fs::path dir = workDir() / "prefs";
    // Leftovers from the previous input would mix into this one, and copy_file below throws if
    // again.json already exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.json", again = dir / "again.json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    eng::Preferences first;
    const auto result = first.open(file);
    if (result != eng::Preferences::OpenResult::Loaded) {
        if (fs::exists(file)) broken("a file that did not load was left in place");
        return;
    }
    if (!first.save()) broken("a loaded file could not be saved");
    // The first saved form is the reference, not the input, whose spacing or key order may differ
    // without being wrong.
    const std::string saved = slurp(file);
    fs::copy_file(file, again);
    eng::Preferences second;
    if (second.open(again) != eng::Preferences::OpenResult::Loaded) broken("a saved file did not load: " + saved);
    if (!second.save()) broken("a reloaded file could not be saved");
    if (slurp(again) != saved) broken("load, save and reload disagree:\n" + saved + "\n---\n" + slurp(again));
}

// A file either builds whole or leaves nothing behind.
void scene(const uint8_t* data, size_t size) {
    quiet();
    static const bool templates = [] {
        eng::Templates::setDirectory(std::string(TRUCKGAME_ASSET_DIR) + "/templates");
        return true;
    }();
    (void)templates;
    eng::World world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::SceneLoadResult r = eng::SceneLoader::buildText(world, text, "fuzz.json");
    if (r.ok()) {
        // The two lists run in parallel, one flag for each root.
        if (r.roots.size() != r.activeFlags.size()) broken("roots and their active flags differ in number");
        for (eng::GameObject* o : r.roots) world.destroyImmediate(o);
    } else if (!world.roots().empty()) {
        broken("a broken file left " + std::to_string(world.roots().size()) + " objects: " + r.errors.front());
    }
    for (const std::string& e : r.errors)
        if (e.rfind("fuzz.json", 0) != 0) broken("an error that does not name the file: " + e);
    // Templates are static and outlive the local World, so they are cleared by hand before the
    // next input.
    eng::Templates::clear();
}

void route(const uint8_t* data, size_t size) {
    quiet();
    std::string error;
    auto ap = Autopilot::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", 1, error);
    // A text that parses is accepted as it is; only a refusal is checked, and its message must
    // begin with the file name.
    if (!ap && error.rfind("fuzz.json", 0) != 0) broken("an error that does not name the file: " + error);
}

}  // namespace fuzz
