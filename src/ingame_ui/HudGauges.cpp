/*
 * Refreshes the driver's readouts every frame from the truck held by the level manager, then looks
 * for the closest active objective in the current level. The marker appears only while that
 * objective is outside the camera's view, with an arrow and a distance relative to the truck.
 */
#include "ingame_ui/HudGauges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "crane/MoveCrane.h"
#include "levels/LevelManagerScript.h"
#include "platform/core/World.h"
#include "platform/physics/VehicleController.h"
#include "platform/render/Camera.h"
#include "platform/input/Input.h"

namespace {

// Objectives are known by exact object name or by tag, so renaming one of these objects in a level
// hides it from the marker.
bool isObjective(const eng::GameObject& o) {
    const std::string& n = o.name();
    return n == "ParkingSlot" || n == "PickupArea" || n == "DropArea" || o.compareTag("Checkpoint") ||
           o.compareTag("End");
}

// Walks the tree depth first. An inactive object cuts off its whole branch, and a matching object
// ends the descent, so nothing nested inside an objective is considered. On equal distances the
// first one found stays.
void nearest(eng::GameObject& o, eng::Vec3 from, eng::GameObject*& best, float& bestD) {
    if (!o.activeInHierarchy()) return;
    if (isObjective(o)) {
        const float d = eng::distance(o.transform().position(), from);
        if (d < bestD) best = &o, bestD = d;
        return;
    }
    for (eng::GameObject* c : o.children()) nearest(*c, from, best, bestD);
}

}  // namespace

eng::GameObject* HudGauges::objectiveNear(eng::GameObject& levelRoot, eng::Vec3 from) {
    eng::GameObject* best = nullptr;
    // Larger than any distance in a level, so the first objective met is taken.
    float bestD = 1e30f;
    nearest(levelRoot, from, best, bestD);
    return best;
}

void HudGauges::update() {
    LevelManagerScript* lm = LevelManagerScript::Instance.get();
    eng::GameObject* truck = lm ? lm->_goPlayerCar.get() : nullptr;
    auto* vc = truck ? truck->getComponent<eng::VehicleController>() : nullptr;
    if (vc) {
        // The sign is dropped, so reversing at -12.6 km/h reads 13.
        if (speedText) speedText->text = std::to_string(int(std::lround(std::fabs(vc->speedKmh()))));
        // Gear value 1 is reverse; otherwise the zero-based index is shown from one, index 0 as
        // D1.
        if (gearText) gearText->text = vc->gear() == 1 ? "R" : "D" + std::to_string(vc->gearIndex() + 1);
    }
    if (cargoText) cargoText->text = "ON BOARD " + std::to_string(std::max(0, MoveCrane::TotalGoodsCount));
    placeMarker(truck);
}

void HudGauges::placeMarker(eng::GameObject* truck) {
    eng::GameObject* marker = objectiveMarker.get();
    if (!marker) return;
    LevelManagerScript* lm = LevelManagerScript::Instance.get();
    eng::GameObject* root = lm ? lm->_goCurrentLevelObject.get() : nullptr;
    eng::Camera* cam = eng::Camera::main();
    eng::GameObject* target = root && truck ? objectiveNear(*root, truck->transform().position()) : nullptr;
    bool show = false;
    if (target && cam) {
        const eng::Vec3 at = target->transform().position();
        const eng::Vec3 p = cam->worldToScreenPoint(at);
        const float w = float(std::max(1, eng::Input::screenWidth())), h = float(std::max(1, eng::Input::screenHeight()));
        // The depth test is needed because a point behind the camera can still project to x and y
        // inside the screen.
        show = !(p.z > 0 && p.x > 0 && p.x < w && p.y > 0 && p.y < h);
        if (show && objectiveText) {
            // Left or right of where the truck is heading, or behind it.
            const eng::Vec3 to = at - truck->transform().position();
            const eng::Vec3 fwd = truck->transform().forward();
            // Both values ignore height. With the truck facing +z, an offset of x 3, z 4 gives
            // side 3 and ahead 4, so the arrow points right; x 1, z -5 gives 1 and -5, which
            // counts as behind; x -8, z -2 is more sideways than behind and points left.
            const float side = fwd.z * to.x - fwd.x * to.z, ahead = fwd.x * to.x + fwd.z * to.z;
            const char* arrow = ahead < 0 && std::fabs(side) < -ahead ? "v" : side > 0 ? ">" : "<";
            char line[48];
            std::snprintf(line, sizeof line, "%s %d m", arrow, int(std::lround(eng::distance(at, truck->transform().position()))));
            objectiveText->text = line;
        }
    }
    // Without a target or a camera show is still false, so the marker is hidden.
    if (marker->activeSelf() != show) marker->setActive(show);
}

ENG_COMPONENT(HudGauges) {
    r.field("speedText", &HudGauges::speedText)
        .field("gearText", &HudGauges::gearText)
        .field("cargoText", &HudGauges::cargoText)
        .field("objectiveMarker", &HudGauges::objectiveMarker)
        .field("objectiveText", &HudGauges::objectiveText);
}
