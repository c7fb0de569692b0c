#pragma once
// Keeps the truck in view of the chase camera: when something solid stands
// between the truck and the camera's place on the pivot, the camera moves in
// front of it and eases back out once the view is clear; smaller things in the
// line of sight that have no collider there (tree crowns) are faded.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class CameraClearance : public eng::Component {
public:
    std::string targetTag = "Player";
    float focusHeight = 2.2f;  // above the truck's origin: the cab roof
    float margin = 0.4f;       // kept between the camera and what is in the way
    float returnRate = 3;      // 1/s, easing back out
    float fadedAlpha = 0.3f;
    float fadeMaxSize = 8;     // metres; larger things (ground, roads) are never faded

    void lateUpdate() override;
    void onDisable() override;
    float pulledIn() const { return pulledIn_; }

    size_t fadedCount() const { return faded_.size(); }

private:
    struct Faded {
        eng::Handle<eng::Component> renderer;
        float alpha;
    };
    void fadeBetween(eng::Vec3 from, eng::Vec3 to, const eng::GameObject* truck);

    std::vector<Faded> faded_;
    eng::Handle<eng::GameObject> truck_;
    float pulledIn_ = 0;  // metres towards the truck from the pivot
};
