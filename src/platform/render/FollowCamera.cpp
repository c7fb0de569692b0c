#include "platform/render/FollowCamera.h"

#include <cmath>

#include "platform/core/World.h"

namespace eng {

void FollowCamera::lateUpdate() {
    if (gameObject().parent()) return;  // a vehicle view holds the camera
    if (!target && !targetTag.empty()) target = world().findWithTag(targetTag);
    GameObject* point = target.get();
    if (!point || !point->activeInHierarchy()) return;
    if (!lookAt_ || !lookAt_->activeInHierarchy()) {
        lookAt_ = nullptr;
        // Prefer the tagged ancestor of the point (the truck it belongs to).
        for (GameObject* o = point; o; o = o->parent())
            if (o->compareTag(lookAtTag)) lookAt_ = o;
        if (!lookAt_ && !lookAtTag.empty()) lookAt_ = world().findWithTag(lookAtTag);
    }
    Transform& t = transform();
    const float dt = Time::deltaTime();
    // Frame-rate independent smoothing; a first sight of the target jumps straight there.
    const float k = 1.0f - std::exp(-followRate * dt);
    Vec3 goal = point->transform().position();
    Vec3 pos = distance(t.position(), goal) > 60.0f ? goal : lerp(t.position(), goal, k);
    t.setPosition(pos);
    Vec3 focus = lookAt_ ? lookAt_->transform().position() + Vec3{0, lookHeight, 0}
                         : point->transform().position() + point->transform().forward() * 10.0f;
    t.lookAt(focus);
}

}  // namespace eng

using eng::FollowCamera;
ENG_COMPONENT(FollowCamera) {
    r.field("target", &FollowCamera::target)
        .field("targetTag", &FollowCamera::targetTag)
        .field("lookAtTag", &FollowCamera::lookAtTag)
        .field("followRate", &FollowCamera::followRate)
        .field("lookHeight", &FollowCamera::lookHeight);
}
