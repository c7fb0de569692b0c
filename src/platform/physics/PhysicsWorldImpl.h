#pragma once
// Internals of PhysicsWorld shared with Vehicle. Only physics .cpp files
// include this; it pulls in Bullet.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}

struct ColliderRec {
    ColliderId id = kNoCollider;
    BodyId body = kNoBody;
    ColliderDesc desc;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> triggerObject;  // enabled triggers only
    int childIndex = -1;                               // enabled solids only
    float minExtent = 1.0f;
};

struct BodyRec {
    BodyId id = kNoBody;
    BodyDesc desc;
    std::unique_ptr<btCompoundShape> compound;  // always, so child indices name colliders
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderId> colliders;  // creation order
    std::vector<ColliderId> children;   // compound child index -> collider
    Vec3 com;                           // body frame
    bool comOverride = false;
    float minExtent = 1.0f;
    // State at the start of the step, for sweeps and pre-impact velocities.
    btTransform startTransform;
    btVector3 startLinear{0, 0, 0}, startAngular{0, 0, 0};
    Vehicle* vehicle = nullptr;
};

// Bullet user fields on every collision object we create.
//   userIndex  = body id, userIndex2 = collider id for trigger objects (0 for
//   a body's compound), userIndex3 = BodyType.
struct PhysicsWorldImpl {
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    BodyRec* body(BodyId id);
    const BodyRec* body(BodyId id) const;
    ColliderRec* collider(ColliderId id);
    const ColliderRec* collider(ColliderId id) const;

    // Which collider a Bullet object (and compound child index) stands for.
    const ColliderRec* resolve(const btCollisionObject* obj, int childIndex) const;
    ColliderRef ref(const ColliderRec& c) const;

    btTransform userTransform(const BodyRec& b) const;
    btTransform bulletTransform(const BodyRec& b, Vec3 position, Quat rotation) const;
    btTransform colliderLocal(const BodyRec& b, const ColliderRec& c) const;

    void rebuild(BodyRec& b);
    void updateMassProps(BodyRec& b);
    void syncTriggerObjects(BodyRec& b);
    void attachTrigger(BodyRec& b, ColliderRec& c);
    void detachTrigger(ColliderRec& c);
    void addRigid(BodyRec& b);
    void removeRigid(BodyRec& b);
    void applyBodyFlags(BodyRec& b);
    void setTypeFlags(BodyRec& b);
    void updateMoving(BodyRec& b);

    void gatherContacts();
    void sweepFastBodies();

    std::vector<ColliderRef> overlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                           TriggerQuery triggers) const;

    std::vector<RayHit> sweepBoxAll(Vec3 center, Quat rotation, Vec3 size, Vec3 direction, float maxDistance,
                                   std::uint32_t layerMask, TriggerQuery triggers, BodyId ignoreBody) const;

    // Bad shape values are reported and replaced, so the body stays usable.
    static Shape sanitize(Shape s, const std::string& who);
    static float minExtentOf(const Shape& s);
    static std::unique_ptr<btCollisionShape> makeShape(const Shape& s);

    // Shared by ray casts and the vehicle's wheels.
    std::vector<RayHit> rayTest(Vec3 origin, Vec3 direction, float maxDistance,
                                std::uint32_t layerMask, TriggerQuery triggers,
                                BodyId ignoreBody, bool all,
                                const btCollisionObject** firstObject = nullptr) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::unordered_map<BodyId, BodyRec> bodies;
    // Kinematic and dynamic bodies in creation order: a step walks these, so a
    // town of static bodies costs it nothing.
    std::vector<BodyRec*> moving;
    std::unordered_map<ColliderId, ColliderRec> colliders;
    std::uint32_t nextBodyId = 1;
    std::uint32_t nextColliderId = 1;
    std::uint64_t steps = 0;

    ContactTracker tracker;
    std::vector<TriggerEvent> triggerEvents;
    std::vector<CollisionEvent> collisionEvents;
    std::vector<Vehicle*> vehicles;
};

}  // namespace eng
