/*
 * Runs 600 frames of random changes to an object tree, made from inside the callbacks, messages
 * and routines of the components in it, then checks that handles and parent links still agree. The
 * changes come from Poker::poke, which reaches the one shared Chaos through gChaos, so that
 * pointer must be set before the first Poker exists and cleared only after the last is gone.
 */
#include <gtest/gtest.h>

#include <random>

#include "CoreFixture.h"

using namespace eng;

namespace {

// Every callback pokes the tree at random: creates, destroys, (de)activates,
// re-parents, adds components, schedules calls and routines. Under the sanitizers
// a dangling pointer anywhere in the core shows up as a crash.
struct Chaos {
    // The seed is fixed, so the generator gives the same numbers on the next run.
    std::mt19937 rng{1234};
    std::vector<Handle<GameObject>> objects;
    int created = 0;
    // Null when the list is empty or the drawn handle is stale. Dead handles stay in the list, so
    // a caller must expect null at any time.
    GameObject* pick() {
        if (objects.empty()) return nullptr;
        return objects[rng() % objects.size()].get();
    }
};
Chaos* gChaos = nullptr;

class Poker : public Component {
public:
    void awake() override { poke(2); }
    void onEnable() override { poke(1); }
    void start() override { startRoutine(wander()); }
    void update() override { poke(3); }
    void lateUpdate() override { poke(1); }
    void onDisable() override { poke(1); }
    void onDestroy() override { poke(1); }
    void Tick() { poke(1); }

    Routine wander() {
        for (int i = 0; i < 50; ++i) {
            co_await NextFrame{};
            // May destroy this very component, with a wait still to come in the routine.
            poke(1);
            co_await WaitSeconds{0.05f};
        }
    }

    void poke(int times) {
        Chaos& c = *gChaos;
        for (int i = 0; i < times; ++i) {
            switch (c.rng() % 9) {
                case 0:
                    // Bounds the growth, since a new Poker can poke from its awake while this call
                    // is still running.
                    if (c.created < 1500) {
                        GameObject* o = world().createObject("o" + std::to_string(c.created++), c.pick());
                        // Recorded before the component is added, so pokes from its awake can
                        // already pick the new object.
                        c.objects.emplace_back(o);
                        if (c.rng() % 2) o->addComponent<Poker>();
                    }
                    break;
                case 1:
                    if (GameObject* o = c.pick()) world().destroy(o, (c.rng() % 3) * 0.05f);
                    break;
                case 2:
                    if (GameObject* o = c.pick()) o->setActive(!o->activeSelf());
                    break;
                case 3: {
                    GameObject* o = c.pick();
                    GameObject* p = c.pick();
                    // Only o itself is ruled out as the parent; p may be null or sit below o.
                    if (o && p != o) o->setParent(p, c.rng() % 2);
                    break;
                }
                case 4:
                    if (GameObject* o = c.pick(); o && o->components().size() < 4) o->addComponent<Poker>();
                    break;
                case 5: invoke("Tick", (c.rng() % 3) * 0.02f); break;
                case 6:
                    if (GameObject* o = c.pick())
                        if (auto* p = o->getComponent<Poker>()) world().destroy(p);
                    break;
                case 7:
                    if (GameObject* o = c.pick(); o && o->activeInHierarchy())
                        if (auto* p = o->getComponent<Poker>()) p->startRoutine(p->wander());
                    break;
                default:
                    if (GameObject* o = c.pick()) o->sendMessage("Tick");
                    break;
            }
        }
    }
};

}  // namespace

ENG_COMPONENT(Poker) { r.method("Tick", &Poker::Tick); }

TEST_F(CoreTest, RandomTreeChangesInsideEveryCallbackNeverDangle) {
    Chaos chaos;
    gChaos = &chaos;
    for (int i = 0; i < 40; ++i) {
        GameObject* o = world.createObject("seed" + std::to_string(i), chaos.pick());
        chaos.objects.emplace_back(o);
        o->addComponent<Poker>();
    }
    frames(600);
    // Whatever survived is consistent: handles either resolve to a live object in the
    // world or read as absent; parents and children agree.
    size_t alive = 0;
    for (auto& h : chaos.objects) {
        GameObject* o = h.get();
        if (!o) continue;
        ++alive;
        if (GameObject* p = o->parent()) {
            const auto& kids = p->children();
            EXPECT_NE(std::find(kids.begin(), kids.end(), o), kids.end());
        }
    }
    // The seeds are not counted in created, so this shows that the pokes themselves built objects.
    EXPECT_GT(chaos.created, 100);
    EXPECT_LE(alive, world.objectCount());
    // onDisable and onDestroy poke too, so the unloading has to finish while gChaos still points
    // at chaos.
    world.unloadSceneObjects();
    frames(2);
    for (auto& h : chaos.objects) EXPECT_FALSE(h);
    gChaos = nullptr;
}
