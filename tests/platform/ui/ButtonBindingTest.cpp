/*
 * Loads scenes from JSON text and taps the screen to check how a Button's onClick list turns into
 * calls on components. The receivers register method names, the scene text refers to those names,
 * and a tap runs the bindings, so a test loads first, then taps, then reads what the receivers or
 * the log recorded. Loading itself rejects a malformed field, which the last test checks without a
 * tap.
 */
#include "UiFixture.h"
#include "platform/app/Log.h"
#include "platform/scene/SceneLoader.h"

using namespace eng;

namespace {

class MenuReceiver : public Component {
public:
    // Keeps the name and argument of each call in arrival order, so one vector comparison checks
    // the method chosen, the value passed and the order of the bindings.
    std::vector<std::string> calls;
    void Plain() { calls.push_back("Plain"); }
    void OpenLevel(int32_t n) { calls.push_back("OpenLevel " + std::to_string(n)); }
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }
    void SetSound(bool on) { calls.push_back(on ? "SetSound on" : "SetSound off"); }
    void OpenUrl(const std::string& s) { calls.push_back("OpenUrl " + s); }
};

// Has OpenLevel too, to show that "component" picks one receiver.
class OtherReceiver : public Component {
public:
    int opened = 0;
    void OpenLevel(int32_t) { ++opened; }
};

}  // namespace

ENG_COMPONENT(MenuReceiver) {
    // The quoted strings are what a binding's "method" field is matched against, so they must
    // agree with the scene text below.
    r.method("Plain", &MenuReceiver::Plain)
        .method("OpenLevel", &MenuReceiver::OpenLevel)
        .method("SetVolume", &MenuReceiver::SetVolume)
        .method("SetSound", &MenuReceiver::SetSound)
        .method("OpenUrl", &MenuReceiver::OpenUrl);
}
ENG_COMPONENT(OtherReceiver) { r.method("OpenLevel", &OtherReceiver::OpenLevel); }

namespace {

// The five bindings cover a call with no argument and one each for Int, Float, Bool and String.
// Four find their target by the id "menu", the last by its path. Only OpenLevel needs "component",
// since both receivers on Menu register that name.
const char* kMenu = R"({ "objects": [
  { "name": "Menu", "id": "menu", "components": [ { "type": "MenuReceiver" }, { "type": "OtherReceiver" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas", "sortingOrder": 2 } ], "children": [
    { "name": "Play", "components": [
        { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
          "anchoredPosition": [-20, 20], "sizeDelta": [200, 80] },
        { "type": "Image", "color": "#3080ffff" },
        { "type": "Button", "onClick": [
            { "target": {"ref": "menu"}, "method": "Plain" },
            { "target": {"ref": "menu"}, "component": "MenuReceiver", "method": "OpenLevel",
              "argument": "Int", "intValue": 3 },
            { "target": {"ref": "menu"}, "method": "SetVolume", "argument": "Float", "floatValue": 0.5 },
            { "target": {"ref": "menu"}, "method": "SetSound", "argument": "Bool", "boolValue": true },
            { "target": {"path": "Menu"}, "method": "OpenUrl", "argument": "String", "stringValue": "help" }
        ] } ],
      "children": [ { "name": "Label", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          { "type": "Text", "text": "Play", "alignment": "MiddleCenter", "fontSize": 28 } ] } ] }
  ] } ] })";

}  // namespace

TEST_F(UiTest, SceneBindingsCallTheNamedMethodsWithTheirArguments) {
    auto result = SceneLoader::loadText(world, kMenu, "menu.json");
    ASSERT_TRUE(result.ok()) << result.errors.front();
    auto* menu = world.find("Menu")->getComponent<MenuReceiver>();
    auto* other = world.find("Menu")->getComponent<OtherReceiver>();

    // Bottom-right corner, 20 in from each edge: x 1060..1260, y 20..100.
    tap({1160, 60});
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Plain", "OpenLevel 3", "SetVolume " + std::to_string(0.5f),
                                                     "SetSound on", "OpenUrl help"}));
    EXPECT_EQ(other->opened, 0);  // the binding named MenuReceiver

    // Drops the five calls of the first tap, which would otherwise fail the check for empty.
    menu->calls.clear();
    tap({1000, 60});  // left of the button
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(UiTest, BrokenBindingsAreReportedAndTheRestStillRun) {
    const char* scene = R"({ "objects": [
      { "name": "Menu", "id": "menu", "components": [ { "type": "MenuReceiver" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Quit", "components": [ { "type": "Image" }, { "type": "Button", "onClick": [
            { "target": null, "method": "Plain" },
            { "target": {"ref": "menu"}, "method": "Explode" },
            { "target": {"ref": "menu"}, "component": "OtherReceiver", "method": "OpenLevel",
              "argument": "Int", "intValue": 1 },
            { "target": {"ref": "menu"}, "method": "OpenLevel", "argument": "String", "stringValue": "x" },
            { "target": {"ref": "menu"}, "method": "Plain" } ] } ] } ] } ] })";
    auto result = SceneLoader::loadText(world, scene, "quit.json");
    ASSERT_TRUE(result.ok()) << result.errors.front();
    // Capture begins after a load that succeeded, so the errors checked below come from the tap:
    // an unusable binding is found when it is run.
    Log::Capture log;
    tap({640, 360});  // no RectTransform: the button fills the canvas
    // Bindings 0 and 4 both name Plain, but 0 has a null target, so the single entry shows that 4
    // still ran after four failures.
    EXPECT_EQ(world.find("Menu")->getComponent<MenuReceiver>()->calls, std::vector<std::string>{"Plain"});
    EXPECT_TRUE(log.contains(LogLevel::Error, "/Canvas/Quit: onClick[0]: the target object is missing")) << log.dump();
    EXPECT_TRUE(log.contains(LogLevel::Error, "onClick[1]: no component on /Menu has a method 'Explode'"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "onClick[2]: /Menu has no OtherReceiver component"));
    // Binding 3 offers a String to a method taking int32_t; only the method's name is looked for,
    // not the wording.
    EXPECT_TRUE(log.contains(LogLevel::Error, "OpenLevel"));
}

TEST_F(UiTest, SceneFileErrorsNameTheButtonField) {
    const char* scene = R"({ "objects": [
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Bad", "components": [ { "type": "Button", "onClick": [
            { "method": "Plain", "argument": "Double" } ] } ] } ] } ] })";
    auto result = SceneLoader::loadText(world, scene, "bad.json");
    // Exactly one error is expected, for the unknown kind "Double"; the binding's absent target
    // adds none. The ASSERT also guards the index below.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("Button.onClick[0].argument"), std::string::npos) << result.errors[0];
}
