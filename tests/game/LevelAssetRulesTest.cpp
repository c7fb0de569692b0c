/*
 * Feeds small truck, cargo and scene descriptions to LevelAssetRules and compares the messages
 * that come back. The fixture texts must first pass unchanged; a table then swaps one piece of
 * text per row and looks for the message that row names, and a last test covers what depends on
 * the number in the file name. All of them go through check(), which loads the text into the
 * fixture's world, runs the rules on the loaded roots and removes those roots again. The edits
 * work on raw text, so the fixtures' spacing and wording count.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/LevelAssetRules.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each fixture passes as written; every case breaks one thing in it.
const char* kTruck = R"({"objects": [{"name": "Truck", "tag": "Player", "components": [
  {"type": "Rigidbody"}, {"type": "BoxCollider"}, {"type": "VehicleController"}, {"type": "GAmeplayScript"}],
  "children": [
    {"name": "Bed", "tag": "Trailer", "components": [{"type": "BoxCollider", "isTrigger": true}]},
    {"name": "A", "tag": "gFPS"}, {"name": "B", "tag": "gTPS"}, {"name": "C", "tag": "TopViewCamera"},
    {"name": "D", "tag": "PPC"}, {"name": "E", "tag": "RVC"}, {"name": "F", "tag": "gMirror"},
    {"name": "G", "tag": "Getpoint"}]}]})";

// Goods lists the three choices by id. A and B are goods pieces themselves, while C is a plain
// holder whose tagged piece P sits one step below, so both shapes get checked. Each choice comes
// to one piece, which is what level 3 loads. The masses 300 and 50, with none on B, also give the
// table's edits something unique to match.
const char* kCargo = R"({"objects": [{"name": "Goods_3", "children": [{"name": "Crane", "tag": "crane",
  "components": [{"type": "MoveCrane", "Goods": [{"ref": "a"}, {"ref": "b"}, {"ref": "c"}],
                  "StartPoint": {"ref": "s"}, "EndPoint": {"ref": "e"}, "Rope": {"ref": "r"}}],
  "children": [{"name": "S", "id": "s"}, {"name": "E", "id": "e"}, {"name": "Rope", "id": "r", "children": [
    {"name": "Hook", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "PickObject"}]},
    {"name": "A", "id": "a", "tag": "goods", "components": [{"type": "Rigidbody", "isKinematic": true, "mass": 300},
      {"type": "BoxCollider"}, {"type": "CheckTrigger"}]},
    {"name": "B", "id": "b", "tag": "goods", "components": [{"type": "Rigidbody", "isKinematic": true},
      {"type": "BoxCollider"}, {"type": "CheckTrigger"}]},
    {"name": "C", "id": "c", "children": [{"name": "P", "tag": "goods", "components": [
      {"type": "Rigidbody", "isKinematic": true, "mass": 50}, {"type": "BoxCollider"}, {"type": "CheckTrigger"}]}]}
  ]}]}]}]})";

// _goLevelData is indexed by level number minus one: its single entry l1 is level 1, and
// LevelReward has one entry to go with it. The slot is known by its children Front and Back, and
// the target Gate by a tagged trigger on its child Sensor, so renaming or retagging one of those
// children is enough to raise an error.
const char* kScene = R"({"objects": [
  {"name": "Managers", "components": [{"type": "LevelManagerScript", "LevelReward": [100],
    "_goLevelData": [{"ref": "l1"}], "_goCars": [{"template": "Truck_5"}]}]},
  {"name": "RespawnGoods"},
  {"name": "CameraSettings", "tag": "CamaraParent", "components": [{"type": "CamaraSettings"}]},
  {"name": "Level1", "id": "l1", "components": [{"type": "LevelData", "_LevelTargets": {
      "_levelObjects": [{"_LevelType": "Parking", "_iTargetCount": 1, "_iTimeforLevel": 240}],
      "_StartPOS": {"ref": "st"}, "_TargetsOnMap": [{"ref": "cp"}]}}],
   "children": [{"name": "Start", "id": "st"}, {"name": "Hiker", "components": [{"type": "PassengerScript"}]},
     {"name": "Slot", "children": [
       {"name": "Front", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 1]}]},
       {"name": "Back", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 2]}]}]},
     {"name": "Gate", "id": "cp", "children": [{"name": "Sensor", "tag": "Checkpoint",
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [9, 9, 9]}]}]},
     {"name": "Fule_Info", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 9]},
       {"type": "CheckTrigger"}]},
     {"name": "Pump", "tag": "FuelFillBar", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [9, 1, 5]}]},
     {"name": "Levelfailcoliider", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [99, 9, 99]},
       {"type": "CheckTrigger"}]}]}]})";

// One row edits one fixture and names one message; each row starts again from the unedited text,
// so rows don't build on each other.
struct Case {
    const char* what;
    // Held as the short name "truck", "cargo" or "scene"; textOf and fileFor take anything but the
    // first two as the scene.
    const char* fixture;  // kTruck, kCargo or kScene
    // Must occur exactly once in the fixture, or the test stops at this row.
    const char* find;
    const char* replace;
    // Only the start of the message, so a row can leave off a tail such as a path in the temp
    // folder.
    const char* expected;  // after "<file>: "
};

// Rows with a leading null move Level1 to a later index: [null, l1] makes it level 2, [null, null,
// l1] level 3. The same null edit serves two rows, once for the missing route and once for the
// missing Goods_2, since one check can report several errors. Some find strings carry extra text,
// such as a mass, because the bare key appears more than once. The last row's find spans a line
// break and must keep the fixture's exact indentation.
const Case kCases[] = {
    {"truck not tagged Player", "truck", R"("tag": "Player")", R"("tag": "Untagged")", "/Truck: a truck must be tagged \"Player\""},
    {"truck without trigger rules", "truck", R"(, {"type": "GAmeplayScript"})", "", "/Truck: a truck needs a GAmeplayScript"},
    {"load bed that catches nothing", "truck", R"("isTrigger": true)", R"("isTrigger": false)",
     "/Truck/Bed: the load bed tagged \"Trailer\" needs a trigger collider"},
    {"camera point switched off", "truck", R"({"name": "D", "tag": "PPC"})", R"({"name": "D", "tag": "PPC", "active": false})",
     "/Truck/D: tagged \"PPC\" but inactive"},
    {"no mirror", "truck", R"({"name": "F", "tag": "gMirror"},)", "", "/Truck: no object tagged \"gMirror\""},
    {"crane not tagged", "cargo", R"("tag": "crane")", R"("tag": "Untagged")",
     "/Goods_3/Crane: the object with MoveCrane must be tagged \"crane\""},
    {"two choices only", "cargo", R"(, {"ref": "c"}])", "]", "/Goods_3/Crane: MoveCrane.Goods: the mission brief offers 3"},
    {"goods falling before release", "cargo", R"("isKinematic": true, "mass": 300)", R"("isKinematic": false, "mass": 300)",
     "/Goods_3/Crane/Rope/A: Rigidbody.isKinematic"},
    {"piece whose loss is not counted", "cargo", R"("mass": 50}, {"type": "BoxCollider"}, {"type": "CheckTrigger"})",
     R"("mass": 50}, {"type": "BoxCollider"})", "/Goods_3/Crane/Rope/C/P: goods piece without a CheckTrigger"},
    {"choice with nothing to drop", "cargo", R"({"type": "Rigidbody", "isKinematic": true, "mass": 50}, )", "",
     "/Goods_3/Crane/Rope/C: MoveCrane.Goods[2]: no Rigidbody"},
    {"hook without trigger", "cargo", R"({"type": "BoxCollider", "isTrigger": true}, {"type": "PickObject"})",
     R"({"type": "BoxCollider"}, {"type": "PickObject"})", "/Goods_3/Crane/Rope/Hook: the hook needs a trigger collider"},
    {"no objective", "scene", R"([{"_LevelType": "Parking", "_iTargetCount": 1, "_iTimeforLevel": 240}])", "[]",
     "/Level1: LevelData._LevelTargets._levelObjects: a level needs at least one objective"},
    {"time of one second", "scene", R"("_iTimeforLevel": 240)", R"("_iTimeforLevel": 1)",
     "/Level1: LevelData._LevelTargets._levelObjects[0]._iTimeforLevel"},
    {"count of zero", "scene", R"("_iTargetCount": 1)", R"("_iTargetCount": 0)",
     "/Level1: LevelData._LevelTargets._levelObjects[0]._iTargetCount: 0 must be at least 1"},
    {"checkpoint objective not first", "scene", R"("_iTimeforLevel": 240})",
     R"("_iTimeforLevel": 240}, {"_LevelType": "CheckPoint", "_iTargetCount": 1, "_iTimeforLevel": 90})",
     "/Level1: LevelData._LevelTargets._levelObjects[0]._LevelType: a level with a CheckPoint objective must list it first"},
    {"fewer checkpoints than the count", "scene", R"("_LevelType": "Parking", "_iTargetCount": 1)",
     R"("_LevelType": "CheckPoint", "_iTargetCount": 2)",
     "/Level1: LevelData._LevelTargets._TargetsOnMap: a count of 2 needs as many checkpoints, found 1"},
    {"checkpoint without its trigger", "scene", R"("tag": "Checkpoint")", R"("tag": "Untagged")",
     "/Level1/Gate: no trigger tagged \"Checkpoint\""},
    {"slot without back sensor", "scene", R"({"name": "Back")", R"({"name": "Bak")",
     "/Level1: a Parking level needs a slot with trigger children named \"Front\" and \"Back\""},
    {"no cargo spawn", "scene", R"({"name": "RespawnGoods"})", R"({"name": "Respawn"})",
     "/Managers: the scene has no active object named \"RespawnGoods\""},
    {"reward table too short", "scene", R"("LevelReward": [100])", R"("LevelReward": [])",
     "/Managers: LevelManagerScript.LevelReward: 0 rewards for 1 levels"},
    {"no start point", "scene", R"("_StartPOS": {"ref": "st"}, )", "",
     "/Level1: LevelData._LevelTargets._StartPOS: no start point"},
    {"level without its route", "scene", R"("_goLevelData": [{"ref": "l1"}])", R"("_goLevelData": [null, {"ref": "l1"}])",
     "/Managers: LevelManagerScript._goLevelData[1]: level 2 has no autopilot route "},
    {"route that does not load", "scene", R"("_goLevelData": [{"ref": "l1"}])",
     R"("_goLevelData": [null, null, {"ref": "l1"}])",
     "/Managers: LevelManagerScript._goLevelData[2]: level 3's autopilot route does not load: "},
    {"choice with more pieces than the level loads", "cargo", R"({"name": "P", "tag": "goods")",
     R"({"name": "P2", "tag": "goods", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"},
       {"type": "CheckTrigger"}]}, {"name": "P", "tag": "goods")",
     "/Goods_3/Crane/Rope/C: MoveCrane.Goods[2]: level 3 loads 1 goods pieces, this choice has 2"},
    {"passengers without the entry camera", "scene", R"("tag": "CamaraParent")", R"("tag": "Untagged")",
     "/Level1/Hiker: PassengerScript._goCamarParent: the scene has no active CamaraSettings tagged \"CamaraParent\""},
    {"level without cargo template", "scene", R"("_goLevelData": [{"ref": "l1"}])",
     R"("_goLevelData": [null, {"ref": "l1"}])",
     "/Managers: LevelManagerScript._goLevelData[1]: level 2 has no cargo template Goods_2"},
    {"showroom truck without its file", "scene", R"({"template": "Truck_5"})",
     R"({"template": "Truck_5"}, {"template": "Truck_7"})",
     "/Managers: LevelManagerScript._goCars[1]: no truck template Truck_7"},
    {"level 1 without fuel help", "scene", R"({"name": "Fule_Info")", R"({"name": "FuelInfo")",
     "/Level1: level 1 has no \"Fule_Info\" zone"},
    {"fail collider that does nothing", "scene", R"("size": [99, 9, 99]},
       {"type": "CheckTrigger"})",
     R"("size": [99, 9, 99]})", "/Level1/Levelfailcoliider: a fail collider needs a CheckTrigger"},
};

// GoogleTest builds a new fixture for each TEST_F, so folder and world are fresh per test but
// shared by all rows a test loops over.
class LevelAssetRulesTest : public ::testing::Test {
protected:
    LevelAssetRulesTest() {
        dir = testsupport::makeTempDir("assetrules");
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        // The templates hold only "{}", as the texts under test come from memory. Goods_2 and
        // Truck_7 are absent, and two table rows expect exactly those to be reported; adding
        // either file here would make its row fail.
        std::ofstream(dir / "templates" / "Goods_1.json") << "{}";
        std::ofstream(dir / "templates" / "Truck_5.json") << "{}";
        std::ofstream(dir / "templates" / "Goods_3.json") << "{}";
        fs::create_directories(dir / "autopilot");
        std::ofstream(dir / "autopilot" / "level_1.json") << R"({"steps": [{"wait": 1}]})";
        // The negative wait makes this a route that exists but does not load. Level 2 gets no
        // route at all, which the table expects as a different message.
        std::ofstream(dir / "autopilot" / "level_3.json") << R"({"steps": [{"wait": -1}]})";
    }
    ~LevelAssetRulesTest() override { fs::remove_all(dir); }

    // The name matters as well as the text, since its number decides which level or theme the
    // rules apply. Under the name theme_01 the same scene text would be reported for lacking
    // levels 4, 7, 10 and 13. No scene file is written to disk; the path only labels the text.
    std::string fileFor(const std::string& fixture) const {
        if (fixture == "truck") return (dir / "templates" / "Truck_5.json").string();
        if (fixture == "cargo") return (dir / "templates" / "Goods_3.json").string();
        return (dir / "scenes" / "theme_09.json").string();
    }

    static std::string textOf(const std::string& fixture) {
        return fixture == "truck" ? kTruck : fixture == "cargo" ? kCargo : kScene;
    }

    // Returns the rules' messages in the order they were added. A text that does not load fails
    // the test here, so a broken edit isn't mistaken for a rule that stayed silent.
    std::vector<std::string> check(const std::string& file, const std::string& text) {
        eng::SceneLoadResult loaded = eng::SceneLoader::loadText(world, text, file, true);
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.errors.front());
        std::vector<std::string> errors;
        LevelAssetRules::check(file, loaded.roots, errors);
        // The world outlives this call, so without this the objects of every earlier row would
        // pile up in it. It has to come after the rules, which read the roots; the messages are
        // plain strings and stay valid.
        for (eng::GameObject* r : loaded.roots) world.destroyImmediate(r);
        return errors;
    }

    fs::path dir;
    eng::World world;
};

TEST_F(LevelAssetRulesTest, FixturesAsWrittenPass) {
    for (const char* f : {"truck", "cargo", "scene"}) {
        std::vector<std::string> errors = check(fileFor(f), textOf(f));
        // The streamed part runs only when the expectation fails, so front() is not reached with
        // an empty list.
        EXPECT_TRUE(errors.empty()) << f << ": " << errors.front();
    }
}

TEST_F(LevelAssetRulesTest, EachFaultIsNamedWithFileAndObject) {
    for (const Case& c : kCases) {
        std::string text = textOf(c.fixture);
        size_t at = text.find(c.find);
        ASSERT_NE(at, std::string::npos) << c.what << ": the fixture has no " << c.find;
        // With two matches the edit would hit the first one, perhaps on another object than the
        // row means.
        ASSERT_EQ(text.find(c.find, at + 1), std::string::npos) << c.what << ": " << c.find << " is not unique";
        text.replace(at, std::string(c.find).size(), c.replace);
        const std::string file = fileFor(c.fixture);
        std::vector<std::string> errors = check(file, text);
        const std::string want = file + ": " + c.expected;
        bool found = false;
        // rfind with position 0 matches only at the start of the message. Other errors may stand
        // beside the wanted one, because a single edit can break more than one rule.
        for (const std::string& e : errors) found = found || e.rfind(want, 0) == 0;
        std::string all;
        for (const std::string& e : errors) all += "\n  " + e;
        EXPECT_TRUE(found) << c.what << ": expected a line starting " << want << ", got:" << all;
    }
}

// The level selection opens level n in theme ((n - 1) mod 3) + 1: each theme must hold
// all five of its levels, and a cargo template the pieces its level's run counts.
TEST_F(LevelAssetRulesTest, ThemesAndCargoFollowTheLevelTable) {
    const std::string theme = (dir / "scenes" / "theme_01.json").string();
    std::vector<std::string> want;
    // Theme 1 holds levels 1, 4, 7, 10 and 13; for level 13, (12 mod 3) + 1 = 1. The fixture has
    // level 1 only, so the other four are reported, level 4 at index 3.
    for (int level : {4, 7, 10, 13})
        want.push_back(theme + ": /Managers: LevelManagerScript._goLevelData[" + std::to_string(level - 1) + "]: level " +
                       std::to_string(level) + " plays in this scene but has no level root");
    // Compares the whole list, so an extra message or another order fails too.
    EXPECT_EQ(check(theme, kScene), want);

    const std::string goods11 = (dir / "templates" / "Goods_11.json").string();
    std::string text = kCargo;
    // Renames the root so that the object paths in the messages read /Goods_11. The loop ends
    // because the new name does not contain "Goods_3"; 7 is the length of the old one.
    for (size_t at; (at = text.find("Goods_3")) != std::string::npos;) text.replace(at, 7, "Goods_11");
    want.clear();
    // The fixture's one piece per choice suits level 3 but not level 11, which loads 8. A and B
    // count as one piece each, and C counts its child P.
    for (const char* item : {"A: MoveCrane.Goods[0]", "B: MoveCrane.Goods[1]", "C: MoveCrane.Goods[2]"})
        want.push_back(goods11 + ": /Goods_11/Crane/Rope/" + item + ": level 11 loads 8 goods pieces, this choice has 1");
    EXPECT_EQ(check(goods11, text), want);
}

}  // namespace
