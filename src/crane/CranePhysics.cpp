/*
 * Steers the crane body, base and arm by hand. Each update first clamps the body between the two
 * blockers, then adds up the moves of held keys and of fingers whose ray through the controls
 * camera hits a named button. Moves scale with the smoothed frame time, and the arm tilts by
 * tween, apart from that loop.
 */
#include "crane/CranePhysics.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

void CranePhysics::start() {
    if (eng::GameObject* cam = world().find("CraneControlsCam")) {
        // Without this camera update ignores fingers, while the keys still work.
        CraneUicam = cam->getComponent<eng::Camera>();
        if (CraneUicam) CraneUicam->setEnabled(true);
    }
    Instance = this;
    JointPosDown();
    if (eng::GameObject* o = world().find("FrontBlocker")) FrontBlocker = o;
    if (eng::GameObject* o = world().find("BackBlocker")) BackBlocker = o;
}

void CranePhysics::tiltArm(float degrees) {
    // With no arm set, raising and lowering do nothing.
    if (!Hydrolics) return;
    eng::Tween::rotateTo(Hydrolics.get(), {{"x", degrees}, {"time", 0.3f}, {"easetype", "linear"}, {"islocal", true}});
}

void CranePhysics::JointPosUp() { tiltArm(kArmUp); }
void CranePhysics::JointPosDown() { tiltArm(kArmDown); }

void CranePhysics::DisableAllColliders() {
    for (auto& o : Colliders)
        if (o)
            if (auto* c = o->getComponent<eng::Collider>()) c->setEnabled(false);
}

void CranePhysics::travel(float direction) {
    // The sign is turned round: direction 1 moves along negative z. At a frame time of 0.02 s that
    // is 5 * 0.02 = 0.1 units.
    transform().translate({0, 0, -direction * kTravelSpeed * eng::Time::smoothDeltaTime()});
}

void CranePhysics::turn(float degreesPerSecond) {
    if (MachineBase) MachineBase->transform().rotate({0, degreesPerSecond * eng::Time::smoothDeltaTime(), 0});
}

void CranePhysics::update() {
    // Last frame's move is put back inside the track here, before this frame's.
    if (FrontBlocker && BackBlocker) {
        // Both blockers are needed; with one missing the body slides without limits.
        const float front = FrontBlocker->transform().position().z, back = BackBlocker->transform().position().z;
        eng::Vec3 p = transform().position();
        // std::clamp needs its lower bound first, and either blocker may have the smaller z. Front
        // 12 and back -3 give the range -3 to 12.
        p.z = std::clamp(p.z, std::min(front, back), std::max(front, back));
        transform().setPosition(p);
    }
    using eng::Input;
    using eng::Key;
    // Keys are tested one by one, so Up and Down together cancel out. Fingers add to them: the
    // Right key plus the Right button turn at 100 + 150 = 250 degrees per second.
    if (Input::keyHeld(Key::Up)) travel(1);
    if (Input::keyHeld(Key::Down)) travel(-1);
    if (Input::keyHeld(Key::Right)) turn(kKeyTurnSpeed);
    if (Input::keyHeld(Key::Left)) turn(-kKeyTurnSpeed);

    if (!CraneUicam) return;
    // Each finger on a button acts: two on one button go twice as fast.
    for (const eng::Touch& t : Input::touches()) {
        // A lifted or cancelled finger can still be in the list, and must not move the crane.
        if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) continue;
        ray = CraneUicam->screenPointToRay(t.position);
        if (!eng::Physics::raycast(ray, &hit) || !hit.gameObject) continue;
        // Buttons are told apart by object name alone, so renaming one in the scene disconnects
        // it.
        const std::string& name = hit.gameObject->name();
        if (name == "Up") travel(1);
        if (name == "Down") travel(-1);
        if (name == "Right") turn(kTouchTurnSpeed);
        if (name == "Left") turn(-kTouchTurnSpeed);
    }
}

ENG_COMPONENT(CranePhysics) {
    r.field("MachineBase", &CranePhysics::MachineBase)
        .field("Hydrolics", &CranePhysics::Hydrolics)
        .field("CamPoints", &CranePhysics::CamPoints)
        .field("Colliders", &CranePhysics::Colliders)
        .method("JointPosUp", &CranePhysics::JointPosUp)
        .method("JointPosDown", &CranePhysics::JointPosDown)
        .method("DisableAllColliders", &CranePhysics::DisableAllColliders);
}
