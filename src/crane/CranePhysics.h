#pragma once
// The crane the player steers by hand: the body slides along its track between
// two stops, the machine base turns, the arm tilts between lowered and raised.
// Arrow keys, or fingers on the four control buttons seen through the
// crane-controls camera.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

class CranePhysics : public eng::Component {
public:
    static inline eng::Handle<CranePhysics> Instance;

    eng::Handle<eng::GameObject> MachineBase;
    eng::Handle<eng::GameObject> Hydrolics;
    std::vector<eng::Handle<eng::GameObject>> CamPoints;
    std::vector<eng::Handle<eng::GameObject>> Colliders;

    static constexpr float kTravelSpeed = 5;      // units per second
    static constexpr float kKeyTurnSpeed = 100;   // degrees per second
    static constexpr float kTouchTurnSpeed = 150;
    static constexpr float kArmUp = 9, kArmDown = 2.5f;  // degrees about local x

    void start() override;
    void update() override;

    void JointPosUp();
    void JointPosDown();
    void DisableAllColliders();

private:
    void tiltArm(float degrees);
    void travel(float direction);  // +1 backward, -1 forward
    void turn(float degreesPerSecond);

    eng::Handle<eng::Camera> CraneUicam;
    eng::Handle<eng::GameObject> FrontBlocker;
    eng::Handle<eng::GameObject> BackBlocker;
    eng::Ray ray;
    eng::RaycastHit hit;
};
