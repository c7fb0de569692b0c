/*
 * Checks level scenes, truck files and cargo templates for what play depends on, and reports each
 * breach as a line of text. A static initialiser registers the rule with the asset check; for each
 * call, `check` builds a `Checker` around the file name and the error list and walks the object
 * tree of every root. The components found on an object, or the file name's prefix, decide which
 * group of rules runs on it. Rules add to the shared error list and carry on, so one pass can
 * report many faults. Sibling templates and autopilot routes are found relative to the checked
 * file's own path.
 */
#include "game/LevelAssetRules.h"

#include <filesystem>
#include <functional>

#include "cameras/CamaraSettings.h"
#include "cameras/StartCam.h"
#include "crane/MoveCrane.h"
#include "crane/PickObject.h"
#include "game/Autopilot.h"
#include "gameplay/CheckTrigger.h"
#include "gameplay/GAmeplayScript.h"
#include "gameplay/PassengerScript.h"
#include "levels/IngameManager.h"
#include "levels/LevelData.h"
#include "levels/LevelManagerScript.h"
#include "menu/SelectlevelPage.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"
#include "platform/runtime/AssetCheck.h"

namespace {

using eng::GameObject;

// Bounds both the levels matched against this scene in `levelManager` and the numbers `cargoLevel`
// accepts.
constexpr int kLevels = 15;

// Lives for one `check` call: it keeps references to the caller's file name and error list, so
// both must outlive it.
class Checker {
public:
    Checker(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}

    // The object's path goes into the message so that the faulty object can be found among others
    // of the same name.
    void fault(const GameObject& o, const std::string& what) { errors_.push_back(file_ + ": " + o.path() + ": " + what); }

    // Visits the object itself first, then its children depth first. There is no test for being
    // active, so rules that care about it must ask `activeUpTo`.
    static void walk(GameObject& o, const std::function<void(GameObject&)>& fn) {
        fn(o);
        for (GameObject* c : o.children()) walk(*c, fn);
    }

    // Results come in walk order and may include `root` itself, so `front()` of the result is the
    // first match from the top.
    static std::vector<GameObject*> all(GameObject& root, const std::function<bool(GameObject&)>& pred) {
        std::vector<GameObject*> out;
        walk(root, [&](GameObject& o) {
            if (pred(o)) out.push_back(&o);
        });
        return out;
    }

    // One trigger among the colliders is enough. An object with a trigger and a solid collider
    // passes both this test and `hasSolidCollider`.
    static bool hasTrigger(const GameObject& o) {
        for (eng::Collider* c : o.getComponents<eng::Collider>())
            if (c->isTrigger) return true;
        return false;
    }

    static bool hasSolidCollider(const GameObject& o) {
        for (eng::Collider* c : o.getComponents<eng::Collider>())
            if (!c->isTrigger) return true;
        return false;
    }

    // Tag lookups in play see active objects only; `root` itself is switched on when used.
    static bool activeUpTo(const GameObject& o, const GameObject& root) {
        // The walk up stops before `root`, so `root`'s own switch is not looked at and `o == root`
        // gives true. Callers that need the root active as well test it themselves.
        for (const GameObject* p = &o; p && p != &root; p = p->parent())
            if (!p->activeSelf()) return false;
        return true;
    }

    void level(GameObject& root, const LevelData& data) {
        const LevelTargets& t = data._LevelTargets;
        const std::string f = "LevelData._LevelTargets.";
        // Returns early because the rules below read the first objective with `front()`, which
        // needs a non-empty list.
        if (t._levelObjects.empty()) {
            fault(root, f + "_levelObjects: a level needs at least one objective");
            return;
        }
        bool anyCheckpoint = false;
        for (size_t i = 0; i < t._levelObjects.size(); ++i) {
            const LevelObjects& o = t._levelObjects[i];
            const std::string at = f + "_levelObjects[" + std::to_string(i) + "].";
            // Written as a negated comparison so that a NaN time is faulted too. Exactly 1 is a
            // fault, 1.5 passes.
            if (!(o._iTimeforLevel > 1))
                fault(root, at + "_iTimeforLevel: " + std::to_string(o._iTimeforLevel) +
                                " s fails the level at once; every objective needs more than 1 second");
            if (o._iTargetCount < 1)
                fault(root, at + "_iTargetCount: " + std::to_string(o._iTargetCount) + " must be at least 1");
            anyCheckpoint = anyCheckpoint || o._LevelType == eLEVEL_TYPE::CheckPoint;
        }
        if (!t._StartPOS) fault(root, f + "_StartPOS: no start point for the truck");
        const LevelObjects& first = t._levelObjects.front();
        if (anyCheckpoint && first._LevelType != eLEVEL_TYPE::CheckPoint)
            fault(root, f + "_levelObjects[0]._LevelType: a level with a CheckPoint objective must list it first");
        // Checkpoints are checked even when the first objective is of another type, as long as
        // some are listed. The count is then 0, so the size test cannot fail and only the entries
        // themselves are judged.
        if (first._LevelType == eLEVEL_TYPE::CheckPoint || !t._TargetsOnMap.empty())
            checkpoints(root, t, first._LevelType == eLEVEL_TYPE::CheckPoint ? first._iTargetCount : 0);
        if (first._LevelType == eLEVEL_TYPE::Parking) parkingSlot(root);
    }

    // `count` is a minimum: 3 with two entries is a fault, 3 with five is not. Each listed entry
    // is checked, including those beyond the count.
    void checkpoints(GameObject& root, const LevelTargets& t, int32_t count) {
        const std::string f = "LevelData._LevelTargets._TargetsOnMap";
        if (t._TargetsOnMap.size() < static_cast<size_t>(count))
            fault(root, f + ": a count of " + std::to_string(count) + " needs as many checkpoints, found " +
                            std::to_string(t._TargetsOnMap.size()));
        for (size_t i = 0; i < t._TargetsOnMap.size(); ++i) {
            GameObject* cp = t._TargetsOnMap[i].get();
            if (!cp) {
                fault(root, f + "[" + std::to_string(i) + "]: empty");
                continue;
            }
            // Tag and trigger must sit on the same object, which may be the checkpoint itself or
            // anything below it.
            if (all(*cp, [](GameObject& o) { return o.compareTag("Checkpoint") && hasTrigger(o); }).empty())
                fault(*cp, "no trigger tagged \"Checkpoint\" under this checkpoint");
        }
    }

    void parkingSlot(GameObject& root) {
        // Matches the exact name at any depth under the level root, so a level may hold several
        // slots.
        auto sensors = [&](const char* name) {
            return all(root, [&](GameObject& o) { return o.name() == name; });
        };
        auto fronts = sensors("Front"), backs = sensors("Back");
        if (fronts.empty() || backs.empty()) {
            fault(root, "a Parking level needs a slot with trigger children named \"Front\" and \"Back\"");
            return;
        }
        for (GameObject* s : fronts) sensor(*s);
        for (GameObject* s : backs) sensor(*s);
        // One pair under a common parent is enough. A "Front" in one slot and a "Back" in another
        // do not count as a pair.
        bool paired = false;
        for (GameObject* f : fronts)
            for (GameObject* b : backs) paired = paired || f->parent() == b->parent();
        if (!paired) fault(root, "\"Front\" and \"Back\" must share their parent: the slot switched off once parked");
    }

    void sensor(GameObject& s) {
        if (!hasTrigger(s)) fault(s, "parking sensor without a trigger collider");
    }

    // Slot i of `_goLevelData` holds level i + 1. Empty slots are skipped here, and the loop over
    // `kLevels` below decides which of them matter to this scene.
    void levelManager(GameObject& o, const LevelManagerScript& lm, const std::vector<GameObject*>& roots) {
        const std::string f = "LevelManagerScript.";
        size_t levels = 0;
        for (size_t i = 0; i < lm._goLevelData.size(); ++i) {
            GameObject* root = lm._goLevelData[i].get();
            if (!root) continue;
            // Ends as the number of the highest filled slot, not the count of filled ones: with
            // slots 0 and 2 filled and 1 empty it is 3, so `LevelReward` needs three entries.
            levels = i + 1;
            const std::string at = f + "_goLevelData[" + std::to_string(i) + "]: ";
            const int level = static_cast<int>(i) + 1;
            if (!root->getComponent<LevelData>()) fault(o, at + root->path() + " has no LevelData");
            const std::string goods = "Goods_" + std::to_string(level);
            if (!templateExists(goods)) fault(o, at + "level " + std::to_string(level) + " has no cargo template " + goods);
            route(o, at, level);
        }
        // The level selection opens level n in its theme; a theme without it plays nothing.
        for (int level = 1; level <= kLevels; ++level) {
            // Levels that play in another scene are skipped, so their slots may stay empty or be
            // absent here. The scene is recognised by its file name without the extension.
            if (SelectlevelPage::sceneOfLevel(level) != fileStem()) continue;
            const size_t i = static_cast<size_t>(level - 1);
            if (i >= lm._goLevelData.size() || !lm._goLevelData[i])
                fault(o, f + "_goLevelData[" + std::to_string(i) + "]: level " + std::to_string(level) +
                             " plays in this scene but has no level root");
        }
        if (lm.LevelReward.size() < levels)
            fault(o, f + "LevelReward: " + std::to_string(lm.LevelReward.size()) + " rewards for " +
                         std::to_string(levels) + " levels");
        if (lm._goCars.empty()) fault(o, f + "_goCars: no truck for the showroom's choice");
        // Each truck file is checked as a truck on its own; here only that it is there.
        for (size_t i = 0; i < lm._goCars.size(); ++i) {
            const std::string at = f + "_goCars[" + std::to_string(i) + "]: ";
            // An empty entry must be caught first, since the template is looked up by the entry's
            // name.
            if (!lm._goCars[i]) fault(o, at + "empty");
            else if (!templateExists(lm._goCars[i].name)) fault(o, at + "no truck template " + lm._goCars[i].name);
        }
        bool respawn = false;
        for (GameObject* r : roots)
            walk(*r, [&](GameObject& x) {
                // `activeUpTo` leaves the root out, so the root's own switch is tested beside it;
                // an object under a switched-off root does not count.
                respawn = respawn || (x.name() == "RespawnGoods" && r->activeSelf() && activeUpTo(x, *r));
            });
        if (!respawn) fault(o, "the scene has no active object named \"RespawnGoods\" to place the cargo at");
        // The first slot may exist but be empty, and then there is no level 1 here whose fuel help
        // could be checked.
        if (!lm._goLevelData.empty())
            if (GameObject* first = lm._goLevelData[0].get()) fuelHelp(*first);
    }

    // Level 1 teaches refuelling: the help zone before its station.
    void fuelHelp(GameObject& root) {
        auto zones = all(root, [](GameObject& o) { return o.name() == "Fule_Info"; });
        if (zones.empty()) fault(root, "level 1 has no \"Fule_Info\" zone");
        for (GameObject* z : zones)
            if (!z->getComponent<CheckTrigger>() || !hasTrigger(*z))
                fault(*z, "the fuel help zone needs a CheckTrigger and a trigger collider");
        if (all(root, [](GameObject& o) { return o.compareTag("FuelFillBar"); }).empty())
            fault(root, "level 1 has no fuel station trigger tagged \"FuelFillBar\"");
    }

    // Every level ships with the route that plays it through in the tests.
    void route(const GameObject& manager, const std::string& at, int level) {
        // The file's existence is tested first so that a missing route and one that does not parse
        // give different messages. The loaded route is thrown away; only whether loading gave null
        // matters, and `why` then carries the reason.
        const std::string path = Autopilot::defaultRoute(assetDir(), level);
        std::string why;
        if (!std::filesystem::exists(path))
            fault(manager, at + "level " + std::to_string(level) + " has no autopilot route " + path);
        else if (!Autopilot::load(path, level, why))
            fault(manager, at + "level " + std::to_string(level) + "'s autopilot route does not load: " + why);
    }

    // The tag, the components and the solid collider must be on the root object `t` itself; the
    // load bed and the camera tags are searched for in the whole tree below it.
    void truck(GameObject& t) {
        if (!t.compareTag("Player")) fault(t, "a truck must be tagged \"Player\" (tag is \"" + t.tag() + "\")");
        if (!t.getComponent<eng::Rigidbody>()) fault(t, "a truck needs a Rigidbody");
        if (!t.getComponent<eng::VehicleController>()) fault(t, "a truck needs a VehicleController");
        if (!t.getComponent<GAmeplayScript>()) fault(t, "a truck needs a GAmeplayScript");
        if (!hasSolidCollider(t)) fault(t, "the truck's own object needs its solid colliders: the rules look for \"Player\" on them");
        auto beds = all(t, [](GameObject& o) { return o.compareTag("Trailer"); });
        if (beds.empty()) fault(t, "no load bed tagged \"Trailer\"");
        for (GameObject* b : beds)
            if (!hasTrigger(*b)) fault(*b, "the load bed tagged \"Trailer\" needs a trigger collider to catch the goods");
        // A missing tag and an inactive object get separate messages. Being active is judged below
        // the truck only, so a truck that is itself switched off does not fail here.
        for (const char* tag : {"gFPS", "gTPS", "TopViewCamera", "PPC", "RVC", "gMirror", "Getpoint"}) {
            auto found = all(t, [&](GameObject& o) { return o.compareTag(tag); });
            if (found.empty())
                fault(t, std::string("no object tagged \"") + tag + "\"");
            else if (!activeUpTo(*found.front(), t))
                fault(*found.front(), std::string("tagged \"") + tag + "\" but inactive: tag lookups will not find it");
        }
    }

    // level: the level a Goods_<n> template serves, or 0.
    void cargo(GameObject& root, bool required, int level) {
        // Runs on the roots of every checked file. Only a cargo file must have a crane; elsewhere
        // a root without one returns quietly, and its goods pieces are not looked at.
        auto cranes = all(root, [](GameObject& o) { return o.getComponent<MoveCrane>() != nullptr; });
        if (cranes.empty()) {
            if (required) fault(root, "a cargo template needs a crane with MoveCrane");
            return;
        }
        for (GameObject* c : cranes) crane(*c, level);
        for (GameObject* g : all(root, [](GameObject& o) { return o.compareTag("goods"); })) {
            if (!g->getComponent<eng::Rigidbody>()) fault(*g, "goods piece without a Rigidbody");
            if (!hasSolidCollider(*g)) fault(*g, "goods piece without a solid collider");
            if (!g->getComponent<CheckTrigger>()) fault(*g, "goods piece without a CheckTrigger: its loss would not count");
        }
    }

    void crane(GameObject& c, int level) {
        const MoveCrane& m = *c.getComponent<MoveCrane>();
        if (!c.compareTag("crane")) fault(c, "the object with MoveCrane must be tagged \"crane\"");
        if (!m.Rope) fault(c, "MoveCrane.Rope: empty");
        if (!m.EndPoint) fault(c, "MoveCrane.EndPoint: empty");
        if (!m.StartPoint) fault(c, "MoveCrane.StartPoint: empty");
        // Three is a minimum; further choices are accepted and go through the same checks below.
        if (m.Goods.size() < 3) fault(c, "MoveCrane.Goods: the mission brief offers 3 choices, found " + std::to_string(m.Goods.size()));
        for (size_t i = 0; i < m.Goods.size(); ++i) {
            const std::string at = "MoveCrane.Goods[" + std::to_string(i) + "]";
            GameObject* item = m.Goods[i].get();
            if (!item) {
                fault(c, at + ": empty");
                continue;
            }
            // Collects the pieces one choice is made of. A Rigidbody on the item itself makes it a
            // single piece and its children are ignored; otherwise each direct child with a
            // Rigidbody is one. An item without a body but with four such children gives 4, and
            // bodies deeper down are not counted.
            std::vector<eng::Rigidbody*> bodies;
            if (auto* rb = item->getComponent<eng::Rigidbody>())
                bodies.push_back(rb);
            else
                for (GameObject* child : item->children())
                    if (auto* rb = child->getComponent<eng::Rigidbody>()) bodies.push_back(rb);
            // Level 0 means the file serves no numbered level, so the comparison with
            // `goodsCountForLevel` is skipped, while having no body at all is still a fault.
            if (bodies.empty()) fault(*item, at + ": no Rigidbody on the item or its direct children; nothing would drop");
            // The level run counts this many pieces at its start; the cargo rules count what lands.
            else if (level > 0 && static_cast<int32_t>(bodies.size()) != IngameManager::goodsCountForLevel(level))
                fault(*item, at + ": level " + std::to_string(level) + " loads " +
                                 std::to_string(IngameManager::goodsCountForLevel(level)) + " goods pieces, this choice has " +
                                 std::to_string(bodies.size()));
            // Covers just the bodies gathered above, the same ones that count as pieces.
            for (eng::Rigidbody* rb : bodies)
                if (!rb->isKinematic) fault(rb->gameObject(), "Rigidbody.isKinematic: goods hang on the crane until released");
        }
        // The hook may be the crane object itself or anything below it, and each one found needs
        // its own trigger.
        auto hooks = all(c, [](GameObject& o) { return o.getComponent<PickObject>() != nullptr; });
        if (hooks.empty()) fault(c, "no hook with PickObject under the crane");
        for (GameObject* h : hooks)
            if (!hasTrigger(*h)) fault(*h, "the hook needs a trigger collider");
    }

    // Looks at every object of the tree, active or not. The spelling of the name is what the
    // assets must carry, so changing it here would silently stop the check from matching.
    void hazards(GameObject& root) {
        walk(root, [&](GameObject& o) {
            if (o.name() == "Levelfailcoliider" && (!o.getComponent<CheckTrigger>() || !hasTrigger(o)))
                fault(o, "a fail collider needs a CheckTrigger and a trigger collider");
            if (o.compareTag("FuelFillBar") && !hasTrigger(o)) fault(o, "a fuel station needs a trigger collider");
        });
    }

    // Passengers ask the object tagged "CamaraParent" for the entry view and to give the
    // driver's view back; without it they board unseen.
    void passengerCamera(const std::vector<GameObject*>& roots) {
        // Keeps the first object with a `PassengerScript`, so a scene without the camera gets one
        // fault, not one per passenger.
        GameObject* group = nullptr;
        bool camera = false;
        for (GameObject* r : roots)
            walk(*r, [&](GameObject& o) {
                if (!group && o.getComponent<PassengerScript>()) group = &o;
                // Tag, component and active state must all hold for the same object, including the
                // switch of its root.
                camera = camera || (o.compareTag("CamaraParent") && o.getComponent<CamaraSettings>() && activeUpTo(o, *r) &&
                                    r->activeSelf());
            });
        if (group && !camera)
            fault(*group, "PassengerScript._goCamarParent: the scene has no active CamaraSettings tagged \"CamaraParent\"");
    }

    bool templateExists(const std::string& name) const {
        namespace fs = std::filesystem;
        // Goes up two levels from the file: "a/b/X.json" looks in "a/templates". Checked files
        // must therefore sit exactly one folder below the asset directory, which `assetDir` relies
        // on as well.
        fs::path dir = fs::path(file_).parent_path().parent_path() / "templates";
        return fs::exists(dir / (name + ".json"));
    }

    std::string fileStem() const { return std::filesystem::path(file_).stem().string(); }
    std::string assetDir() const { return std::filesystem::path(file_).parent_path().parent_path().string(); }

    // 7 for "Goods_7"; 0 for any other file or a number outside the levels.
    int cargoLevel() const {
        const std::string stem = fileStem();
        // `rfind` with position 0 can match only at the start, which makes it a prefix test.
        if (stem.rfind("Goods_", 0) != 0) return 0;
        const std::string digits = stem.substr(6);
        // Runs before `std::stoi`, which throws on text without digits and on numbers too large
        // for an int. "Goods_7b" and "Goods_123" stop here and give 0.
        if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
        const int n = std::stoi(digits);
        // "Goods_07" gives 7, while "Goods_0" and "Goods_16" fall outside the range and give 0.
        return n >= 1 && n <= kLevels ? n : 0;
    }

private:
    const std::string& file_;
    std::vector<std::string>& errors_;
};

// The bool exists so that its initialiser runs the registration at program start, without anyone
// calling it. In a static library that happens only if something makes the linker pull in this
// object file.
const bool registered = [] {
    eng::AssetCheck::addRule("levels, trucks and cargo", &LevelAssetRules::check);
    return true;
}();

}  // namespace

// With no roots nothing is reported. The `roots` list is handed on whole where a rule spans the
// scene, as the cargo's respawn point may be under another root than the level manager.
void LevelAssetRules::check(const std::string& file, const std::vector<eng::GameObject*>& roots,
                            std::vector<std::string>& errors) {
    Checker c(file, errors);
    const std::string stem = c.fileStem();
    const bool truckFile = stem.rfind("Truck_", 0) == 0;
    const bool cargoFile = stem.rfind("Goods_", 0) == 0;
    for (GameObject* root : roots) {
        // Level data and level managers are picked up at any depth, while the truck rules below
        // are applied to roots only.
        Checker::walk(*root, [&](GameObject& o) {
            if (auto* data = o.getComponent<LevelData>()) c.level(o, *data);
            if (auto* lm = o.getComponent<LevelManagerScript>()) c.levelManager(o, *lm, roots);
        });
        // In a "Truck_" file every root is held to the truck rules, so one lacking its components
        // is reported and not passed over. In other files a root qualifies by having either
        // component.
        if (truckFile || root->getComponent<eng::VehicleController>() || root->getComponent<GAmeplayScript>())
            c.truck(*root);
        c.cargo(*root, cargoFile, c.cargoLevel());
        c.hazards(*root);
    }
    // Runs once after the loop because the passengers and their camera may be under different
    // roots.
    c.passengerCamera(roots);
}
