#pragma once
// Keeps the driving camera rig on the player's truck, so that a camera point's
// local placement on the truck is the pivot's local placement on the rig. Outside
// views trail the truck's heading a little and stay level; the cockpit rides
// rigidly with the cab.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CameraRigFollow : public eng::Component {
public:
    eng::Handle<eng::GameObject> target;  // found by targetTag when empty
    std::string targetTag = "Player";
    float positionRate = 12;  // 1/s
    float headingRate = 4;    // 1/s
    bool rigid = false;

    void lateUpdate() override;
    // Straight onto the truck, as after a cut.
    void snap();

private:
    eng::GameObject* truck();
    bool placed_ = false;
};
