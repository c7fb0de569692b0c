/*
 * Casts a ray from above the truck towards the pivot and places this object, a child of the pivot,
 * short of what blocks it. pulledIn_ carries the distance moved in from frame to frame, so the way
 * back out can be gradual. Once the camera is placed, fadeBetween dims small renderers along the
 * remaining line. faded_ holds their earlier alpha until they leave the line or the component is
 * disabled.
 */
#include "cameras/CameraClearance.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Counts root itself as a part, and gives false for a null object.
bool partOf(const eng::GameObject* o, const eng::GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

}  // namespace

void CameraClearance::lateUpdate() {
    eng::GameObject* pivot = gameObject().parent();
    if (!pivot) return;
    if (!truck_ || !truck_->activeInHierarchy()) truck_ = world().findWithTag(targetTag);
    eng::GameObject* truck = truck_.get();
    if (!truck) {
        // With no truck to look at, the camera rests exactly on the pivot.
        transform().setLocalPosition({});
        return;
    }
    const eng::Vec3 focus = truck->transform().position() + eng::Vec3{0, focusHeight, 0};
    const eng::Vec3 wanted = pivot->transform().position();
    const eng::Vec3 toCamera = wanted - focus;
    const float full = toCamera.length();
    float blockedAt = full;
    if (full > 0.5f) {
        const eng::Vec3 dir = toCamera * (1.0f / full);
        // The truck's own parts and its cargo do not count as being in the way.
        for (const eng::RaycastHit& hit : eng::Physics::raycastAll(focus, dir, full, eng::Physics::kDefaultRaycastLayers,
                                                                   eng::TriggerQuery::Ignore)) {
            if (partOf(hit.gameObject, truck) || (hit.gameObject && hit.gameObject->compareTag("goods"))) continue;
            // With full at 10, a hit at 6 and the margin of 0.4, blockedAt is 5.6 and the camera
            // must move in by 4.4. The floor of 0 keeps it from passing behind the focus point.
            blockedAt = std::max(0.0f, hit.distance - margin);
            break;
        }
    }
    const float needed = full - blockedAt;
    if (needed > pulledIn_)
        pulledIn_ = needed;  // in at once: the view must not show the inside of a wall
    else
        pulledIn_ += (needed - pulledIn_) * (1.0f - std::exp(-returnRate * eng::Time::deltaTime()));
    // Under half a metre the offset is not applied, which also avoids dividing by a length near
    // zero.
    const eng::Vec3 world = full > 0.5f ? wanted - toCamera * (pulledIn_ / full) : wanted;
    transform().setPosition(world);
    fadeBetween(world, focus, truck);
}

void CameraClearance::fadeBetween(eng::Vec3 from, eng::Vec3 to, const eng::GameObject* truck) {
    std::vector<Faded> now;
    const eng::Vec3 seg = to - from;
    const float len2 = eng::dot(seg, seg);
    for (eng::MeshRenderer* m : eng::MeshRenderer::all()) {
        eng::GameObject& o = m->gameObject();
        const eng::Vec3 s = o.transform().lossyScale();
        // Estimates size from scale alone: a scale of 2, 6, 2 gives a radius of 3, so its size of
        // 6 is under the default limit of 8.
        const float radius = 0.5f * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        if (radius * 2 > fadeMaxSize || partOf(&o, truck) || partOf(&o, gameObject().parent())) continue;
        const eng::Vec3 c = o.transform().position();
        // The nearest point on the line, as a share of its length: 0 at the camera, 1 at the
        // focus. A line of no length uses 0.
        const float t = len2 > 0 ? std::clamp(eng::dot(c - from, seg) / len2, 0.0f, 1.0f) : 0.0f;
        // Only what stands before the truck: not the truck's own surroundings at the far end.
        if (t > 0.85f || eng::distance(from + seg * t, c) > radius) continue;
        Faded f{m, m->color.a};
        // A renderer dimmed last frame now shows the lowered alpha, so its first recorded value is
        // carried over; otherwise the faded look would be restored as the original.
        for (const Faded& old : faded_)
            if (old.renderer.get() == m) f.alpha = old.alpha;
        // Something already fainter than fadedAlpha keeps its own alpha.
        m->color.a = std::min(f.alpha, fadedAlpha);
        now.push_back(f);
    }
    for (const Faded& old : faded_) {
        auto* m = static_cast<eng::MeshRenderer*>(old.renderer.get());
        // The renderer may have gone since last frame, leaving nothing to restore.
        if (!m) continue;
        bool still = false;
        for (const Faded& f : now) still = still || f.renderer.get() == m;
        if (!still) m->color.a = old.alpha;
    }
    faded_ = std::move(now);
}

// No further update would restore these renderers, so they would stay faded without this.
void CameraClearance::onDisable() {
    for (const Faded& f : faded_)
        if (auto* m = static_cast<eng::MeshRenderer*>(f.renderer.get())) m->color.a = f.alpha;
    faded_.clear();
}

ENG_COMPONENT(CameraClearance) {
    r.field("targetTag", &CameraClearance::targetTag)
        .field("focusHeight", &CameraClearance::focusHeight)
        .field("margin", &CameraClearance::margin)
        .field("returnRate", &CameraClearance::returnRate);
}
