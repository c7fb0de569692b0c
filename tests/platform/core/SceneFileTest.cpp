/*
 * Loads scenes and templates from JSON text and files and checks the objects, fields and
 * references that come out, the errors for bad input, and how one scene replaces another. Linker
 * gets its fields from the files through its registration, while ChildSeeker and OldSceneWatcher
 * note in awake what the world looks like at that moment. Two rules recur: input with an error
 * leaves no objects behind, and awake waits until the objects it may look for are in place.
 * Templates keeps its folder between tests, so a test that changes it puts the old one back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "CoreFixture.h"
#include "platform/app/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Templates.h"

using namespace eng;

namespace {

enum class Mood : int32_t { Calm = 0, Angry = 1 };

struct Leg {
    float length = 0;
    std::vector<Vec3> points;
};

class Linker : public Component {
public:
    int32_t count = 0;
    float speed = 0;
    Mood mood = Mood::Calm;
    Color tint;
    Handle<GameObject> target;
    // A reference names an object; a handle to a component type gets the Linker on that object.
    Handle<Linker> partner;
    std::vector<Handle<GameObject>> stops;
    std::vector<Leg> legs;
    // Not registered, so a file cannot set it. It ends at 1 when awake ran once and found Second.
    int awakeFound = 0;
    void awake() override {
        // Every object of the file is findable in awake.
        if (world().find("Second")) ++awakeFound;
    }
};

class Survivor : public Component {
public:
    // Static, so it stays readable across scene loads and shows whether the object survived them.
    static inline Handle<Survivor> Instance;
    void awake() override {
        Instance = this;
        world().setDontDestroyOnLoad(&gameObject());
    }
};

}  // namespace

ENG_ENUM(Mood, {"Calm", 0}, {"Angry", 1});
// Lets legs be read as a list of objects, with errors that give the way down to the element, as in
// legs[0].points[0].
ENG_STRUCT(Leg) { r.field("length", &Leg::length).field("points", &Leg::points); }
// These names are the keys a scene file may use in the component; another key, such as speeed, is
// an error.
ENG_COMPONENT(Linker) {
    r.field("count", &Linker::count)
        .field("speed", &Linker::speed)
        .field("mood", &Linker::mood)
        .field("tint", &Linker::tint)
        .field("target", &Linker::target)
        .field("partner", &Linker::partner)
        .field("stops", &Linker::stops)
        .field("legs", &Linker::legs);
}
ENG_COMPONENT(Survivor) {}

// First refers to Kid and Second, which come later in the text, so references can be resolved only
// once the objects are built. Second refers back to First, which makes the two partners a cycle.
static const char* kScene = R"({
  "objects": [
    { "name": "First", "id": "first", "tag": "Player", "position": [1, 2, 3],
      "components": [ { "type": "Linker", "count": 3, "speed": 2.5, "mood": "Angry", "tint": "#ff000080",
                        "target": {"ref": "kid"}, "partner": {"path": "Second"},
                        "stops": [ {"ref": "kid"}, null, {"path": "First/Kid"} ],
                        "legs": [ { "length": 2, "points": [[0, 0, 1], [0, 0, 2]] } ] } ],
      "children": [ { "name": "Kid", "id": "kid", "active": false } ] },
    { "name": "Second", "components": [ { "type": "Linker", "partner": {"ref": "first"} } ] }
  ]
})";

TEST_F(CoreTest, SceneFileBuildsObjectsFieldsAndReferences) {
    SceneLoadResult r = SceneLoader::loadText(world, kScene, "test.json");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    GameObject* first = world.find("First");
    ASSERT_NE(first, nullptr);
    auto* l = first->getComponent<Linker>();
    EXPECT_EQ(l->count, 3);
    EXPECT_EQ(l->mood, Mood::Angry);
    // The last two digits of #ff000080 are the alpha: 0x80 is 128, hence 128 / 255.
    EXPECT_NEAR(l->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(l->target.get(), first->find("Kid"));
    EXPECT_FALSE(l->target->activeSelf());
    EXPECT_EQ(l->partner.get(), world.find("Second")->getComponent<Linker>());
    ASSERT_EQ(l->stops.size(), 3u);
    // null keeps its place as an empty handle, so the list stays three long.
    EXPECT_FALSE(l->stops[1]);
    EXPECT_EQ(l->stops[2].get(), l->target.get());
    ASSERT_EQ(l->legs.size(), 1u);
    EXPECT_EQ(l->legs[0].points[1], Vec3(0, 0, 2));
    // First stands before Second in the file, yet its awake could already find it.
    EXPECT_EQ(l->awakeFound, 1);
    EXPECT_EQ(first->transform().position(), Vec3(1, 2, 3));
}

TEST_F(CoreTest, BrokenSceneFilesNameFileObjectAndField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Several cases test the limits of a type: 3000000000 is above 2147483647, 1e300 fits a double
    // but not a float, 1e39 is above the float limit of about 3.4e38, and 1e999 fits no double and
    // fails as JSON. Layer 4294967304 is 2^32 + 8: cut to 32 bits it would pass as layer 8, so the
    // range has to be checked on the wide value.
    const Case cases[] = {
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "count": "three"} ] } ]})",
         "bad.json: /A: Linker.count: expected an integer"},
        {R"({"objects": [ {"name": "A", "children": [ {"name": "B", "components": [ {"type": "Linker", "mood": "Sad"} ]} ]} ]})",
         "bad.json: /A/B: Linker.mood: expected one of Calm, Angry"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "speeed": 1} ] } ]})",
         "Linker has no field 'speeed'"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Nope"} ] } ]})", "unknown component type 'Nope'"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "target": {"ref": "ghost"}} ] } ]})",
         "/A: Linker.target: no object with id 'ghost'"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "legs": [ {"length": 1, "points": [[1, 2]]} ]} ] } ]})",
         "Linker.legs[0].points[0]: expected [x, y, z]"},
        {R"({"objects": [ {"name": "A", "positon": [0, 0, 0]} ]})", "/A: unknown key 'positon'"},
        {R"({"objects": [ {"name": "A" )", "bad.json: not valid JSON"},
        // Numbers out of the field's range and values of the wrong shape.
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "count": 3000000000} ] } ]})",
         "/A: Linker.count: expected an integer within 32 bits, got 3000000000"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "count": 1e10} ] } ]})",
         "/A: Linker.count: expected an integer"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "mood": 1e300} ] } ]})",
         "/A: Linker.mood: expected one of Calm, Angry"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "legs": [ {"length": 1e300} ]} ] } ]})",
         "/A: Linker.legs[0].length: expected a number within float range"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "count": 1e999} ] } ]})", "bad.json: not valid JSON"},
        {R"({"objects": [ {"name": "A", "position": {"x": "left"}} ]})", "/A.position: expected [x, y, z], got an object"},
        {R"({"objects": [ {"name": "A", "scale": {"x": 1, "w": 2}} ]})", "/A.scale: expected [x, y, z]"},
        {R"({"objects": [ {"name": "A", "rotation": [0, 1e39, 0]} ]})", "/A.rotation: expected Euler degrees [x, y, z]"},
        {R"({"objects": [ {"name": "A", "layer": 4294967304} ]})", "/A.layer: expected an integer 0..31"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "legs": {"length": 1}} ] } ]})",
         "/A: Linker.legs: expected a list, got an object"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "tint": [[[[[1]]]], 0, 0]} ] } ]})",
         "/A: Linker.tint: expected a colour"},
        {R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "legs": [ {"points": [[0, 0, 0, 0]]} ]} ] } ]})",
         "Linker.legs[0].points[0]: expected [x, y, z], got a list of 4"},
    };
    for (const Case& c : cases) {
        SceneLoadResult r = SceneLoader::loadText(world, c.text, "bad.json");
        ASSERT_FALSE(r.ok()) << c.text;
        bool found = false;
        for (auto& e : r.errors) found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "wanted: " << c.expected << "\ngot: " << r.errors.front();
        // The cases share one world and all name their root A, so a leftover would be found here.
        EXPECT_EQ(world.find("A"), nullptr) << "a broken file leaves nothing behind";
    }
}

TEST_F(CoreTest, InstantiatedCopyRemapsInternalReferences) {
    // With true the objects are loaded as templates. They are reached through roots, in the order
    // of the file, and not through the world's lookups.
    SceneLoadResult r = SceneLoader::loadText(world, kScene, "test.json", true);
    ASSERT_TRUE(r.ok());
    GameObject* original = r.roots[0];
    EXPECT_EQ(world.find("First"), nullptr);  // templates are never found
    GameObject* copy = world.instantiate(*original);
    auto* l = copy->getComponent<Linker>();
    EXPECT_EQ(l->target.get(), copy->find("Kid"));   // inside the copy: remapped
    EXPECT_NE(l->target.get(), original->find("Kid"));
    EXPECT_EQ(l->partner->gameObject().name(), "Second");  // outside the copy: kept
    EXPECT_EQ(l->legs[0].points.size(), 2u);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->find("Kid")->activeSelf());

    // Copy of a live object too, and the copy's copy is independent.
    GameObject* again = world.instantiate(*copy);
    // The second copy must point at its own Kid, not at the Kid of the copy it was made from.
    EXPECT_EQ(again->getComponent<Linker>()->target.get(), again->find("Kid"));
}

TEST_F(CoreTest, SceneLoadKeepsSurvivingObjectsAndStatics) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("scenes-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    // A scene's build index is its place in this list, counted from 0, so Level is 1.
    std::ofstream(dir / "scenes" / "scenes.json") << R"({"scenes": ["Boot", "Level"]})";
    std::ofstream(dir / "scenes" / "Boot.json")
        << R"({"objects": [ {"name": "Hub", "components": [ {"type": "Survivor"} ]}, {"name": "BootOnly"} ]})";
    std::ofstream(dir / "scenes" / "Level.json") << R"({"objects": [ {"name": "Road"} ]})";
    std::ofstream(dir / "scenes" / "Broken.json") << R"({"objects": [ {"name": 5} ]})";

    SceneManager scenes(world);
    ASSERT_TRUE(scenes.loadRegistry(dir.string()));
    ASSERT_TRUE(scenes.loadNow("Boot"));
    std::string loaded;
    // Added after Boot is in, so the first load it hears of is Level's.
    scenes.addLoadedListener([&](const SceneInfo& s) { loaded = s.name + "#" + std::to_string(s.buildIndex); });
    ASSERT_TRUE(Survivor::Instance);
    // loadScene only books the change, and the next step of the world carries it out; loadNow does
    // the whole switch within the call.
    scenes.loadScene(1);
    EXPECT_NE(world.find("BootOnly"), nullptr);  // replaced after the frame, not at once
    frames(1);
    EXPECT_EQ(loaded, "Level#1");
    EXPECT_EQ(world.find("BootOnly"), nullptr);
    EXPECT_NE(world.find("Road"), nullptr);
    EXPECT_NE(world.find("Hub"), nullptr);
    EXPECT_TRUE(Survivor::Instance);
    EXPECT_EQ(scenes.activeScene().name, "Level");

    scenes.addScene("Broken", (dir / "scenes" / "Broken.json").string());
    Log::Capture cap;
    EXPECT_FALSE(scenes.loadNow("Broken"));
    EXPECT_NE(world.find("Road"), nullptr) << "a broken scene leaves the current one playing";
    EXPECT_TRUE(cap.contains(LogLevel::Error, "Broken.json")) << cap.dump();
    fs::remove_all(dir);
}

namespace {

class ChildSeeker : public Component {
public:
    bool sawChild = false;
    void awake() override {
        // The copy's children are active before any awake of the copy runs.
        for (GameObject* c : gameObject().children()) sawChild = sawChild || c->activeInHierarchy();
    }
};

}  // namespace

ENG_COMPONENT(ChildSeeker) {}

TEST_F(CoreTest, InstantiatedCopyIsActiveThroughoutBeforeItsFirstAwake) {
    SceneLoadResult r = SceneLoader::loadText(
        world, R"({"objects": [ {"name": "Crane", "components": [ {"type": "ChildSeeker"} ], "children": [ {"name": "Hook"} ]} ]})",
        "crane.json", true);
    ASSERT_TRUE(r.ok());
    GameObject* copy = world.instantiate(*r.roots[0]);
    EXPECT_TRUE(copy->getComponent<ChildSeeker>()->sawChild);
    GameObject* hidden = world.createObject("Hidden");
    hidden->setActive(false);
    // awake does not run under an inactive parent, so sawChild keeps its initial false, while
    // getComponent still reaches the component.
    GameObject* under = world.instantiate(*r.roots[0], hidden);
    EXPECT_FALSE(under->activeInHierarchy()) << "a copy under an inactive parent stays asleep";
    EXPECT_FALSE(under->getComponent<ChildSeeker>()->sawChild);
}

TEST_F(CoreTest, FilesThatCannotBeScenesGiveAClearErrorAndLeaveNothing) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("scenefiles-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Each level opens an object and a list, so 8000 levels nest 16000 brackets inside the outer
    // two.
    auto nested = [](int levels) {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    };
    struct Case {
        const char* name;
        // Returns void, as ASSERT_EQ in the fifo case needs; a failure there ends the lambda, not
        // the test.
        std::function<void(const fs::path&)> make;
        const char* expected;
    };
    // Opening a FIFO that nobody writes to blocks, and /dev/zero never ends, so the kind of file
    // has to be known before anything is read. A link has to be judged by what it points to.
    const Case cases[] = {
        {"deep children", [&](const fs::path& p) { std::ofstream(p) << nested(8000); }, "nested deeper than"},
        {"deep field value",
         [](const fs::path& p) {
             std::ofstream(p) << R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "count": )"
                              << std::string(100000, '[') << std::string(100000, ']') << "} ] } ]}";
         },
         "nested deeper than"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "a FIFO, not a regular file"},
        {"link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, "a directory, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = dir / (std::string(c.name) + ".json");
        c.make(file);
        size_t before = world.roots().size();
        SceneLoadResult r = SceneLoader::loadFile(world, file.string());
        ASSERT_FALSE(r.ok());
        // rfind from position 0 is a starts-with test: the message must open with the path.
        EXPECT_EQ(r.errors.front().rfind(file.string() + ": ", 0), 0u) << r.errors.front();
        EXPECT_NE(r.errors.front().find(c.expected), std::string::npos) << r.errors.front();
        EXPECT_EQ(world.roots().size(), before);
    }
    // Just inside the limit still loads, and brackets inside texts (escaped quotes too) are not nesting.
    SceneLoadResult ok = SceneLoader::loadText(world, nested(100), "deep.json");
    EXPECT_TRUE(ok.ok()) << ok.errors.front();
    // In the JSON the name begins with an escaped backslash and an escaped quote, and ends with an
    // escaped quote and an escaped backslash. A scan that took the first inner quote for the end
    // of the text would count the 1000 brackets as nesting; one that took the closing quote for an
    // escaped one would miss the end.
    const std::string brackets = R"({"objects": [ {"name": "\\\")" + std::string(1000, '[') + R"(\"\\"} ]})";
    SceneLoadResult named = SceneLoader::loadText(world, brackets, "brackets.json");
    ASSERT_TRUE(named.ok()) << named.errors.front();
    EXPECT_EQ(named.roots[0]->name(), std::string("\\\"") + std::string(1000, '[') + "\"\\");
    // Removes the link and leaves /dev/zero alone, as remove_all does not follow symbolic links.
    fs::remove_all(dir);
}

TEST_F(CoreTest, ATemplateThatIncludesItselfIsAnErrorNotARecursion) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("templates-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Loop includes itself directly, Ping by way of Pong, so comparing a template with its direct
    // parent alone would miss the second case.
    std::ofstream(dir / "Loop.json") << R"({"objects": [ {"name": "Loop", "children": [ {"template": "Loop"} ]} ]})";
    std::ofstream(dir / "Ping.json") << R"({"objects": [ {"name": "Ping", "children": [ {"template": "Pong"} ]} ]})";
    std::ofstream(dir / "Pong.json") << R"({"objects": [ {"name": "Pong", "children": [ {"template": "Ping"} ]} ]})";
    // The folder and the loaded templates are shared beyond this test. Clearing after the change
    // keeps a template loaded earlier under the same name from answering for the new folder, and
    // the same pair of calls at the end puts the old folder back.
    const std::string saved = Templates::directory();
    Templates::setDirectory(dir.string());
    Templates::clear();
    for (const char* name : {"Loop", "Ping"}) {
        Log::Capture cap;
        EXPECT_EQ(Templates::load(world, name), nullptr) << name;
        EXPECT_TRUE(cap.contains(LogLevel::Error, "includes itself")) << cap.dump();
    }
    Templates::setDirectory(saved);
    Templates::clear();
    fs::remove_all(dir);
}

namespace {

class OldSceneWatcher : public Component {
public:
    // Counted across all watchers, so a scene built and woken twice would show as 2. Both statics
    // need a reset before the load that is measured.
    static inline int awakes = 0;
    static inline bool sawOldScene = false;
    void awake() override {
        ++awakes;
        // BootOnly belongs to the old scene, so finding it here means that the two scenes overlap.
        sawOldScene = sawOldScene || world().find("BootOnly") != nullptr;
    }
};

}  // namespace

ENG_COMPONENT(OldSceneWatcher) {}

TEST_F(CoreTest, ASceneWakesOnceAndOnlyAfterTheOldOneIsGone) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("switch-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "scenes.json") << R"({"scenes": ["Boot", "Level"]})";
    std::ofstream(dir / "scenes" / "Boot.json") << R"({"objects": [ {"name": "BootOnly"} ]})";
    std::ofstream(dir / "scenes" / "Level.json")
        << R"({"objects": [ {"name": "Road", "components": [ {"type": "OldSceneWatcher"} ]} ]})";
    SceneManager scenes(world);
    ASSERT_TRUE(scenes.loadRegistry(dir.string()));
    ASSERT_TRUE(scenes.loadNow("Boot"));
    OldSceneWatcher::awakes = 0;
    OldSceneWatcher::sawOldScene = false;
    // Together with the Broken scene above this fixes the order: the file has to prove good before
    // the old scene goes, and the new objects may wake only once it is gone.
    ASSERT_TRUE(scenes.loadNow("Level"));
    EXPECT_EQ(OldSceneWatcher::awakes, 1);
    EXPECT_FALSE(OldSceneWatcher::sawOldScene);
    EXPECT_NE(world.find("Road"), nullptr);
    fs::remove_all(dir);
}

TEST_F(CoreTest, ATemplateReferenceGivesTheOriginalWithoutACopyInTheScene) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("templateref-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Cart.json") << R"({"objects": [ {"name": "Cart", "children": [ {"name": "Wheel"} ]} ]})";
    const std::string saved = Templates::directory();
    Templates::setDirectory(dir.string());
    Templates::clear();
    SceneLoadResult r = SceneLoader::loadText(
        world, R"({"objects": [ {"name": "A", "components": [ {"type": "Linker", "target": {"template": "Cart"}} ]} ]})",
        "refs.json");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    GameObject* original = world.find("A")->getComponent<Linker>()->target.get();
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->isTemplate());
    // Loading by name gives the same object as the reference in the scene, so both share one
    // original.
    EXPECT_EQ(original, Templates::load(world, "Cart"));
    EXPECT_EQ(world.find("Cart"), nullptr) << "no live copy until the game makes one";

    // A template that cannot be loaded fails the whole scene, and the message names the object and
    // field that asked for it.
    SceneLoadResult missing = SceneLoader::loadText(
        world, R"({"objects": [ {"name": "B", "components": [ {"type": "Linker", "target": {"template": "Nope"}} ]} ]})",
        "refs.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.errors.front().find("refs.json: /B: Linker.target: template 'Nope' could not be loaded"), std::string::npos)
        << missing.errors.front();
    Templates::setDirectory(saved);
    Templates::clear();
    fs::remove_all(dir);
}
