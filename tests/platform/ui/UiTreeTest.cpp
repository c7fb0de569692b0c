/*
 * Checks that the UI tree is rebuilt when something it shows has changed and is otherwise left
 * alone. The first test builds a small scene, applies a list of edits to it one at a time, and
 * after one frame expects both the new picture in the nodes and a higher rebuild count. The second
 * shows the opposite case: a tint reaches its graphic while the count stays put.
 */
#include <functional>
#include <optional>

#include "UiFixture.h"
#include "platform/ui/UiTree.h"

using namespace eng;

namespace {

// Searches the current nodes on every call, so a check made after a rebuild never sees old data.
// Nodes whose graphic is gone are passed over, and an object that draws nothing gives nullopt.
std::optional<UiNode> nodeOf(const UiTree& tree, const GameObject* object) {
    for (const UiNode& n : tree.nodes())
        if (const Graphic* g = n.graphic.get(); g && &g->gameObject() == object) return n;
    return std::nullopt;
}

}  // namespace

// The tree is kept from frame to frame; every kind of change that moves, adds or drops a
// graphic must still show in the very next frame.
TEST_F(UiTest, TreeIsRebuiltWhenWhatItShowsChangesAndOnlyThen) {
    Canvas* c = canvas("Canvas");
    GameObject* panel = box("Panel", &c->gameObject(), {100, 100}, {400, 300});
    GameObject* label = box("Label", panel, {10, 10}, {50, 20});
    label->addComponent<Text>()->text = "fuel";
    GameObject* holder = world.createObject("Holder", panel);  // no UI component of its own
    GameObject* icon = box("Icon", holder, {0, 0}, {10, 10});
    icon->addComponent<UiImage>();
    frame();
    const UiTree& tree = ui->tree();
    ASSERT_TRUE(nodeOf(tree, label) && nodeOf(tree, icon));
    uint64_t rebuilds = tree.rebuildCount();
    frame();
    frame();
    EXPECT_EQ(tree.rebuildCount(), rebuilds) << "nothing changed, nothing rebuilt";

    struct Change {
        const char* what;
        std::function<void()> apply;
        std::function<bool()> shows;
    };
    // The edits pile up on one scene, so their order matters. The label starts at x = 100 + 10 =
    // 110 and moving it to 30 gives 130, which holds only while the panel is unscaled. Disabling
    // the Text leaves the label without a node until the UiImage is added. Once the label is
    // destroyed, only Icon and Cover are left, hence two nodes.
    const Change changes[] = {
        {"moved", [&] { label->getComponent<RectTransform>()->anchoredPosition = {30, 10}; },
         [&] { return nodeOf(tree, label)->screen.x == 130; }},
        {"parent scaled", [&] { panel->transform().setLocalScale({0.5f, 0.5f, 1}); },
         [&] { return nodeOf(tree, label)->scale == 0.5f; }},
        {"container deactivated", [&] { holder->setActive(false); }, [&] { return !nodeOf(tree, icon); }},
        {"container activated", [&] { holder->setActive(true); }, [&] { return nodeOf(tree, icon).has_value(); }},
        {"graphic disabled", [&] { label->getComponent<Text>()->setEnabled(false); },
         [&] { return !nodeOf(tree, label); }},
        {"graphic added", [&] { label->addComponent<UiImage>(); }, [&] { return nodeOf(tree, label).has_value(); }},
        {"re-parented", [&] { icon->setParent(&c->gameObject(), false); },
         [&] { return nodeOf(tree, icon) && nodeOf(tree, icon)->screen.x == 0; }},
        {"canvas on top",
         [&] { box("Cover", &canvas("Top", 5)->gameObject(), {0, 0}, {10, 10})->addComponent<UiImage>(); },
         [&] { return &tree.nodes().back().graphic.get()->gameObject() == world.find("Cover"); }},
        {"sibling order", [&] { icon->setSiblingIndex(0); },
         [&] { return &tree.nodes().front().graphic.get()->gameObject() == icon; }},
        {"destroyed", [&] { world.destroyImmediate(label); }, [&] { return tree.nodes().size() == 2; }},
    };
    for (const Change& change : changes) {
        change.apply();
        frame();
        EXPECT_TRUE(change.shows()) << change.what;
        EXPECT_GT(tree.rebuildCount(), rebuilds) << change.what;
        // Taking the new count as the baseline makes each edit cause a rebuild of its own.
        rebuilds = tree.rebuildCount();
    }

    // Another drawable size lays everything out again.
    std::vector<OverlayItem> out;
    // Half of 1280x720 in both directions, so the 10 unit wide icon comes out 5 pixels wide. No
    // frame is stepped: the call itself must lay the tree out again.
    ui->appendOverlay(out, 640, 360);
    EXPECT_EQ(tree.screenWidth(), 640);
    EXPECT_EQ(nodeOf(tree, icon)->screen.width, 5);
}

TEST_F(UiTest, ButtonMadeNonInteractableTakesItsTintWithoutARebuild) {
    Canvas* c = canvas("Canvas");
    Button* b = button("Go", &c->gameObject(), {0, 0}, {100, 40}, nullptr);
    b->targetGraphic = b->gameObject().getComponent<UiImage>();
    b->disabledColor = Color(0.5f, 0.5f, 0.5f, 1);
    // Without a fade the disabled colour is fully there after a single frame, so 0.5 can be
    // compared directly.
    b->fadeDuration = 0;
    frame();
    uint64_t rebuilds = ui->tree().rebuildCount();
    b->interactable = false;
    frame();
    EXPECT_EQ(ui->tree().rebuildCount(), rebuilds);
    EXPECT_FLOAT_EQ(b->gameObject().getComponent<UiImage>()->tint().r, 0.5f);
}
