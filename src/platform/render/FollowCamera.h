#pragma once
// A driving camera that glides after a point on its target (found by tag when
// not set) and keeps looking at the target's body. It stands aside while the
// camera is parented, which is how a vehicle's own camera views take over.
#include <string>

#include "platform/core/Component.h"

namespace eng {

class FollowCamera : public Component {
public:
    Handle<GameObject> target;      // the point to follow; found by targetTag when empty
    std::string targetTag = "gTPS";
    std::string lookAtTag = "Player";
    float followRate = 5.0f;        // 1/s: how quickly the gap closes
    float lookHeight = 1.5f;        // above the looked-at object's origin

    void lateUpdate() override;

private:
    Handle<GameObject> lookAt_;
};

}  // namespace eng
