/*
 * Answers scene queries by passing them to the physics world behind one World and turning the
 * collider ids in the results back into components. Each query resolves the world and then looks
 * its module up without creating one, so a scene with no world or no physics gives a miss or an
 * empty list. Nothing here syncs transforms first: an object moved since the last sync is still
 * found at its old pose until PhysicsModule::syncTransforms runs.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace eng {

namespace {

// Far enough for any level, finite so Bullet's ray stays well defined.
constexpr float kLongestRay = 1.0e5f;

// Infinity and NaN both fail isfinite and become the longest ray, so the default kInfinity turns
// into 100000 while 250 stays 250. Negative lengths pass through unchanged.
float clampDistance(float d) { return std::isfinite(d) ? std::min(d, kLongestRay) : kLongestRay; }

// Writes to out only once the id has resolved to a collider. A hit on static geometry succeeds
// with a null rigidbody.
bool fill(const PhysicsModule& m, const eng::RayHit& h, RaycastHit& out) {
    Collider* c = m.colliderFromId(h.collider.collider);
    if (!c) return false;
    out.collider = c;
    out.rigidbody = m.rigidbodyOf(*c);
    out.gameObject = &c->gameObject();
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    return true;
}

}  // namespace

World* Physics::world() { return world_ ? world_ : World::current(); }

bool Physics::raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance,
                      std::uint32_t layerMask, TriggerQuery triggers) {
    World* w = world();
    PhysicsModule* m = w ? PhysicsModule::find(*w) : nullptr;
    if (!m) return false;
    auto h = m->physics().raycast(origin, direction, clampDistance(maxDistance), layerMask, triggers);
    if (!h) return false;
    RaycastHit tmp;
    // Filling a local first leaves the caller's hit untouched on a miss.
    if (!fill(*m, *h, tmp)) return false;
    if (hit) *hit = tmp;
    return true;
}

bool Physics::raycast(const Ray& ray, RaycastHit* hit, float maxDistance, std::uint32_t layerMask,
                      TriggerQuery triggers) {
    return raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, TriggerQuery triggers) {
    std::vector<RaycastHit> out;
    World* w = world();
    PhysicsModule* m = w ? PhysicsModule::find(*w) : nullptr;
    if (!m) return out;
    for (const eng::RayHit& h :
         m->physics().raycastAll(origin, direction, clampDistance(maxDistance), layerMask, triggers)) {
        RaycastHit r;
        if (fill(*m, h, r)) out.push_back(r);
    }
    return out;
}

bool Physics::screenRaycast(const Camera& camera, Vec2 pixel, RaycastHit* hit, float maxDistance,
                            std::uint32_t layerMask, TriggerQuery triggers) {
    Ray ray = camera.screenPointToRay(pixel);
    // The far clip plane's distance caps the ray: with farClip 500 and the default infinite
    // maxDistance it ends at 500.
    return raycast(ray, hit, std::min(maxDistance, camera.farClip), layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                              TriggerQuery triggers) {
    std::vector<Collider*> out;
    World* w = world();
    PhysicsModule* m = w ? PhysicsModule::find(*w) : nullptr;
    if (!m) return out;
    for (const ColliderRef& r : m->physics().overlapSphere(center, radius, layerMask, triggers))
        if (Collider* c = m->colliderFromId(r.collider)) out.push_back(c);
    return out;
}

}  // namespace eng
