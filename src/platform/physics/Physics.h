#pragma once
// Scene-level queries against the current world's physics: ray casts that
// answer with components, screen-point picking through a Camera.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {

class Camera;
class Collider;
class GameObject;
class Rigidbody;
class World;
struct Ray;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Vec3 point, normal;
    float distance = 0;
};

class Physics {
public:
    // Every layer but 2 ("Ignore Raycast").
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit* hit = nullptr,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::Collide);
    static bool raycast(const Ray& ray, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        TriggerQuery triggers = TriggerQuery::Collide);
    // Sorted by distance.
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction,
                                              float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers,
                                              TriggerQuery triggers = TriggerQuery::Collide);
    // What is under a screen pixel (bottom-left origin), as the camera sees it.
    static bool screenRaycast(const Camera& camera, Vec2 pixel, RaycastHit* hit = nullptr,
                              float maxDistance = kInfinity,
                              std::uint32_t layerMask = kDefaultRaycastLayers,
                              TriggerQuery triggers = TriggerQuery::Collide);
    static std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                                std::uint32_t layerMask = kDefaultRaycastLayers,
                                                TriggerQuery triggers = TriggerQuery::Collide);

    // The world queried: World::current() unless one is given here (tests).
    static void useWorld(World* world) { world_ = world; }

private:
    static World* world();
    static inline World* world_ = nullptr;
};

}  // namespace eng
