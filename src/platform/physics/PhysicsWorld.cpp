#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/Log.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Vehicle.h"

namespace eng {

namespace {

// Solid contacts count while Bullet keeps them (within its breaking
// threshold); trigger overlaps need real penetration so that touching the
// outside of a trigger volume does not count as being inside.
constexpr btScalar kTriggerDepth = 0;

bool isTriggerObject(const btCollisionObject* o) { return o->getUserIndex2() != 0; }
int typeOf(const btCollisionObject* o) { return o->getUserIndex3(); }

// Decides which pairs Bullet looks at: triggers need one non-static side,
// solid pairs one dynamic side (kinematic bodies never respond to statics).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->getUserIndex() == b->getUserIndex()) return false;
        int top = std::max(typeOf(a), typeOf(b));
        if (isTriggerObject(a) || isTriggerObject(b)) return top >= int(BodyType::Kinematic);
        return top >= int(BodyType::Dynamic);
    }
};

// Bullet keeps one friction per body; this gives each collider of a compound
// its own, as the contact appears.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                      const btCollisionObjectWrapper* w1, int, int i1) {
    const btCollisionObject* o0 = w0->getCollisionObject();
    const btCollisionObject* o1 = w1->getCollisionObject();
    auto* w = static_cast<const PhysicsWorldImpl*>(o0->getUserPointer());
    if (!w || w != o1->getUserPointer()) return false;
    const ColliderRec* c0 = w->resolve(o0, isTriggerObject(o0) ? -1 : i0);
    const ColliderRec* c1 = w->resolve(o1, isTriggerObject(o1) ? -1 : i1);
    if (!c0 || !c1) return false;
    cp.m_combinedFriction = c0->desc.friction * c1->desc.friction;
    cp.m_combinedRestitution = 0.5f * (c0->desc.restitution + c1->desc.restitution);
    return true;
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

std::string bodyName(BodyId id) { return "body " + std::to_string(id); }
std::string colliderName(const ColliderRec& c) {
    return "collider " + std::to_string(c.id) + " on body " + std::to_string(c.body);
}

// Clean shape values; bad ones are reported and replaced so the body stays usable.
Shape sanitize(Shape s, const std::string& who) {
    auto fix = [&](float& v, const char* field) {
        if (!std::isfinite(v) || v <= 0) {
            Log::error("physics: " + who + ": " + field + " " + std::to_string(v) +
                       " is not a positive number; using 0.01");
            v = 0.01f;
        }
    };
    switch (s.type) {
        case ShapeType::Box:
            fix(s.size.x, "size.x");
            fix(s.size.y, "size.y");
            fix(s.size.z, "size.z");
            break;
        case ShapeType::Sphere: fix(s.radius, "radius"); break;
        case ShapeType::Capsule:
            fix(s.radius, "radius");
            if (!std::isfinite(s.height)) {
                Log::error("physics: " + who + ": height is not a number; using 2 * radius");
                s.height = 2 * s.radius;
            }
            s.height = std::max(s.height, 2 * s.radius);
            break;
    }
    return s;
}

float volumeOf(const Shape& s) {
    switch (s.type) {
        case ShapeType::Box: return s.size.x * s.size.y * s.size.z;
        case ShapeType::Sphere: return 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
        case ShapeType::Capsule:
            return kPi * s.radius * s.radius * (s.height - 2 * s.radius) +
                   4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
    }
    return 0;
}

float minExtentOf(const Shape& s) {
    switch (s.type) {
        case ShapeType::Box: return std::min({s.size.x, s.size.y, s.size.z});
        case ShapeType::Sphere:
        case ShapeType::Capsule: return 2 * s.radius;
    }
    return 1;
}

std::unique_ptr<btCollisionShape> makeShape(const Shape& s) {
    switch (s.type) {
        case ShapeType::Box: {
            btVector3 half(s.size.x * 0.5f, s.size.y * 0.5f, s.size.z * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lives inside a box's extents; thin boxes need a thin one.
            box->setMargin(std::min(btScalar(0.04), half.minAxis() == 0 ? btScalar(0.001)
                                                                        : half[half.minAxis()] * btScalar(0.2)));
            return box;
        }
        case ShapeType::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case ShapeType::Capsule:
            return std::make_unique<btCapsuleShape>(s.radius, s.height - 2 * s.radius);
    }
    return std::make_unique<btSphereShape>(0.5f);
}

btVector3 scaled(btVector3 v, ForceMode mode, btScalar mass, float dt, bool& impulse) {
    switch (mode) {
        case ForceMode::Force: impulse = false; return v;
        case ForceMode::Acceleration: impulse = false; return v * mass;
        case ForceMode::Impulse: impulse = true; return v;
        case ForceMode::VelocityChange: impulse = true; return v * mass;
    }
    (void)dt;
    impulse = false;
    return v;
}

// Collects ray hits per collider, filtering by layer and trigger choice.
struct RayCollector : btCollisionWorld::RayResultCallback {
    const PhysicsWorldImpl& w;
    btVector3 from, to;
    std::uint32_t mask;
    bool hitTriggers;
    BodyId ignore;
    bool all;
    std::vector<RayHit> hits;
    const btCollisionObject* firstObject = nullptr;

    RayCollector(const PhysicsWorldImpl& w_, btVector3 f, btVector3 t, std::uint32_t m, bool trig,
                 BodyId ign, bool a)
        : w(w_), from(f), to(t), mask(m), hitTriggers(trig), ignore(ign), all(a) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (ignore != kNoBody && BodyId(o->getUserIndex()) == ignore) return false;
        if (isTriggerObject(o) && !hitTriggers) return false;
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderRec* c = w.resolve(r.m_collisionObject, child);
        if (!c || !(mask & (1u << c->desc.layer))) return m_closestHitFraction;
        RayHit h;
        h.collider = w.ref(*c);
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        h.normal = fromBt(n.normalized());
        h.point = fromBt(from.lerp(to, r.m_hitFraction));
        h.distance = float((to - from).length() * r.m_hitFraction);
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        if (hits.empty() || r.m_hitFraction < m_closestHitFraction) {
            hits.assign(1, h);
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            firstObject = r.m_collisionObject;
        }
        return m_closestHitFraction;
    }
};

// Triggers a fast collider passed through during the step.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    BodyId self;
    std::vector<const btCollisionObject*> hits;
    explicit TriggerSweep(BodyId s) : self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return isTriggerObject(o) && BodyId(o->getUserIndex()) != self;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (std::find(hits.begin(), hits.end(), r.m_hitCollisionObject) == hits.end())
            hits.push_back(r.m_hitCollisionObject);
        return m_closestHitFraction;
    }
};

struct PenetrationTest : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < kTriggerDepth) hit = true;
        return 0;
    }
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    const PhysicsWorldImpl& w;
    const btCollisionObject* probe;
    std::uint32_t mask;
    bool hitTriggers;
    std::vector<ColliderRef> found;
    SphereOverlap(const PhysicsWorldImpl& w_, const btCollisionObject* p, std::uint32_t m, bool t)
        : w(w_), probe(p), mask(m), hitTriggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != probe && (hitTriggers || !isTriggerObject(o));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0) return 0;
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* o = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const ColliderRec* c = w.resolve(o, probeFirst ? i1 : i0);
        if (!c || !(mask & (1u << c->desc.layer))) return 0;
        for (const ColliderRef& f : found)
            if (f.collider == c->id) return 0;
        found.push_back(w.ref(*c));
        return 0;
    }
};

}  // namespace

// ---------------------------------------------------------------- impl

PhysicsWorldImpl::PhysicsWorldImpl() {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), config.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    filter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Static objects only move when we move them, and then we update them.
    world->setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world->getSolverInfo();
    // Two friction directions with caching stop loose cargo creeping on a turning bed.
    info.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    info.m_numIterations = 15;
    gContactAddedCallback = combineMaterials;
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    auto attached = vehicles;  // detach() edits the list
    for (Vehicle* v : attached) v->detach();
    for (auto& [id, c] : colliders)
        if (c.triggerObject) world->removeCollisionObject(c.triggerObject.get());
    for (auto& [id, b] : bodies)
        if (b.rb) world->removeRigidBody(b.rb.get());
}

BodyRec* PhysicsWorldImpl::body(BodyId id) {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : &it->second;
}
const BodyRec* PhysicsWorldImpl::body(BodyId id) const {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : &it->second;
}
ColliderRec* PhysicsWorldImpl::collider(ColliderId id) {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : &it->second;
}
const ColliderRec* PhysicsWorldImpl::collider(ColliderId id) const {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : &it->second;
}

const ColliderRec* PhysicsWorldImpl::resolve(const btCollisionObject* obj, int childIndex) const {
    if (int cid = obj->getUserIndex2(); cid != 0) return collider(ColliderId(cid));
    const BodyRec* b = body(BodyId(obj->getUserIndex()));
    if (!b || childIndex < 0 || childIndex >= int(b->children.size())) return nullptr;
    return collider(b->children[size_t(childIndex)]);
}

ColliderRef PhysicsWorldImpl::ref(const ColliderRec& c) const {
    const BodyRec* b = body(c.body);
    return {c.id, c.body, c.desc.user, b ? b->desc.user : 0};
}

btTransform PhysicsWorldImpl::userTransform(const BodyRec& b) const {
    btTransform t = b.rb->getWorldTransform();
    t.setOrigin(t.getOrigin() - t.getBasis() * toBt(b.com));
    return t;
}

btTransform PhysicsWorldImpl::bulletTransform(const BodyRec& b, Vec3 position, Quat rotation) const {
    btTransform t(toBt(rotation.normalized()), toBt(position));
    t.setOrigin(t.getOrigin() + t.getBasis() * toBt(b.com));
    return t;
}

btTransform PhysicsWorldImpl::colliderLocal(const BodyRec&, const ColliderRec& c) const {
    return btTransform(toBt(c.desc.rotation.normalized()), toBt(c.desc.center));
}

void PhysicsWorldImpl::setTypeFlags(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                           btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.desc.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.desc.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    rb.setUserIndex3(int(b.desc.type));
}

void PhysicsWorldImpl::applyBodyFlags(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    setTypeFlags(b);
    rb.setDamping(b.desc.linearDamping, b.desc.angularDamping);
    if (b.desc.type == BodyType::Kinematic) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.desc.type == BodyType::Dynamic) {
        // Wheels need the chassis awake even when it stands still.
        bool awake = !b.desc.canSleep || b.vehicle;
        rb.forceActivationState(awake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
    for (ColliderId cid : b.colliders) {
        ColliderRec* c = collider(cid);
        if (c && c->triggerObject) {
            detachTrigger(*c);
            attachTrigger(b, *c);
        }
    }
}

void PhysicsWorldImpl::updateMassProps(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    if (b.desc.type != BodyType::Dynamic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.updateInertiaTensor();
        setTypeFlags(b);  // setMassProps(0) marks the body static
        return;
    }
    float mass = b.desc.mass;
    float totalVolume = 0;
    for (ColliderId cid : b.children) totalVolume += volumeOf(collider(cid)->desc.shape);
    btVector3 inertia(0, 0, 0);
    for (size_t i = 0; i < b.children.size(); ++i) {
        const ColliderRec& c = *collider(b.children[i]);
        float share = totalVolume > 0 ? volumeOf(c.desc.shape) / totalVolume : 0;
        float m = mass * share;
        btVector3 local(0, 0, 0);
        c.shape->calculateLocalInertia(m, local);
        btMatrix3x3 rot(toBt(c.desc.rotation.normalized()));
        btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        btMatrix3x3 world = rot * diag * rot.transpose();
        btVector3 d = toBt(c.desc.center - b.com);
        inertia += btVector3(world[0][0] + m * (d.y() * d.y() + d.z() * d.z()),
                             world[1][1] + m * (d.x() * d.x() + d.z() * d.z()),
                             world[2][2] + m * (d.x() * d.x() + d.y() * d.y()));
    }
    if (b.children.empty() || inertia.length2() <= 0) {
        // No solid shape: behave like a unit sphere of this mass.
        btScalar i = 0.4f * mass * 0.25f;
        inertia.setValue(i, i, i);
    }
    rb.setMassProps(mass, inertia);
    rb.updateInertiaTensor();
    rb.setGravity(b.desc.useGravity ? world->getGravity() : btVector3(0, 0, 0));
}

void PhysicsWorldImpl::rebuild(BodyRec& b) {
    btTransform user = b.rb ? userTransform(b) : btTransform(toBt(b.desc.rotation.normalized()),
                                                              toBt(b.desc.position));
    b.children.clear();
    b.minExtent = 1e9f;
    float totalVolume = 0;
    Vec3 weighted;
    for (ColliderId cid : b.colliders) {
        ColliderRec& c = *collider(cid);
        c.childIndex = -1;
        if (c.desc.trigger || !c.desc.enabled) continue;
        c.childIndex = int(b.children.size());
        b.children.push_back(cid);
        b.minExtent = std::min(b.minExtent, c.minExtent);
        float v = volumeOf(c.desc.shape);
        totalVolume += v;
        weighted += c.desc.center * v;
    }
    if (b.children.empty()) b.minExtent = 1.0f;
    if (!b.comOverride) b.com = totalVolume > 0 ? weighted / totalVolume : Vec3{};

    auto compound = std::make_unique<btCompoundShape>(true, int(b.children.size()));
    for (ColliderId cid : b.children) {
        ColliderRec& c = *collider(cid);
        btTransform local = colliderLocal(b, c);
        local.setOrigin(local.getOrigin() - toBt(b.com));
        compound->addChildShape(local, c.shape.get());
    }

    bool inWorld = b.rb && b.rb->isInWorld();
    if (inWorld) removeRigid(b);
    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound.get());
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is ours to set
        b.rb->setCollisionFlags(b.rb->getCollisionFlags() |
                                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        b.rb->setUserPointer(this);
        b.rb->setUserIndex(int(b.id));
        b.rb->setUserIndex2(0);
    } else {
        b.rb->setCollisionShape(compound.get());
    }
    b.compound = std::move(compound);
    // Bullet's per-body values, for contacts the material callback does not see.
    if (!b.children.empty()) {
        const ColliderRec& first = *collider(b.children.front());
        b.rb->setFriction(first.desc.friction);
        b.rb->setRestitution(first.desc.restitution);
    }
    btTransform t = user;
    t.setOrigin(t.getOrigin() + t.getBasis() * toBt(b.com));
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    b.startTransform = t;
    updateMassProps(b);
    // Swept tests keep fast bodies out of walls.
    if (b.desc.type == BodyType::Dynamic && !b.children.empty()) {
        b.rb->setCcdMotionThreshold(b.minExtent * 0.5f);
        b.rb->setCcdSweptSphereRadius(b.minExtent * 0.4f);
    } else {
        b.rb->setCcdMotionThreshold(0);
    }
    // Flags first: Bullet sorts bodies into static and moving when they are added.
    applyBodyFlags(b);
    addRigid(b);
    syncTriggerObjects(b);
}

void PhysicsWorldImpl::addRigid(BodyRec& b) {
    world->addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    world->updateSingleAabb(b.rb.get());
}

void PhysicsWorldImpl::removeRigid(BodyRec& b) { world->removeRigidBody(b.rb.get()); }

void PhysicsWorldImpl::attachTrigger(BodyRec& b, ColliderRec& c) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape.get());
    int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (b.desc.type == BodyType::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                 : btCollisionObject::CF_KINEMATIC_OBJECT);
    obj->setCollisionFlags(flags);
    obj->setUserPointer(this);
    obj->setUserIndex(int(b.id));
    obj->setUserIndex2(int(c.id));
    obj->setUserIndex3(int(b.desc.type));
    obj->setWorldTransform(userTransform(b) * colliderLocal(b, c));
    obj->forceActivationState(b.desc.type == BodyType::Static ? ISLAND_SLEEPING
                                                              : DISABLE_DEACTIVATION);
    world->addCollisionObject(obj.get(), btBroadphaseProxy::SensorTrigger,
                              btBroadphaseProxy::AllFilter);
    world->updateSingleAabb(obj.get());
    c.triggerObject = std::move(obj);
}

void PhysicsWorldImpl::detachTrigger(ColliderRec& c) {
    if (!c.triggerObject) return;
    world->removeCollisionObject(c.triggerObject.get());
    c.triggerObject.reset();
}

void PhysicsWorldImpl::syncTriggerObjects(BodyRec& b) {
    btTransform user = userTransform(b);
    for (ColliderId cid : b.colliders) {
        ColliderRec* c = collider(cid);
        if (!c || !c->triggerObject) continue;
        c->triggerObject->setWorldTransform(user * colliderLocal(b, *c));
        world->updateSingleAabb(c->triggerObject.get());
    }
}

void PhysicsWorldImpl::gatherContacts() {
    int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        bool trig0 = isTriggerObject(o0), trig1 = isTriggerObject(o1);
        bool trigger = trig0 || trig1;
        const BodyRec* b0 = body(BodyId(o0->getUserIndex()));
        const BodyRec* b1 = body(BodyId(o1->getUserIndex()));
        if (!b0 || !b1) continue;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (trigger && pt.getDistance() >= kTriggerDepth) continue;
            const ColliderRec* c0 = resolve(o0, pt.m_index0);
            const ColliderRec* c1 = resolve(o1, pt.m_index1);
            if (!c0 || !c1) continue;
            ContactTracker::Observation o;
            o.a = ref(*c0);
            o.b = ref(*c1);
            o.trigger = trigger;
            o.aIsTrigger = trig0;
            o.bIsTrigger = trig1;
            o.depth = float(-pt.getDistance());
            if (!trigger) {
                btVector3 at = pt.getPositionWorldOnB();
                auto vel = [&](const BodyRec& b) {
                    if (b.desc.type == BodyType::Static) return btVector3(0, 0, 0);
                    if (b.desc.type == BodyType::Kinematic)
                        return b.rb->getVelocityInLocalPoint(at - b.rb->getCenterOfMassPosition());
                    return b.startLinear + b.startAngular.cross(at - b.startTransform.getOrigin());
                };
                o.point = fromBt(at);
                o.normal = fromBt(pt.m_normalWorldOnB);
                o.relativeVelocity = fromBt(vel(*b0) - vel(*b1));
                o.impulse = float(pt.getAppliedImpulse());
            }
            tracker.observe(o);
        }
    }
}

void PhysicsWorldImpl::sweepFastBodies() {
    btCollisionObject probe;
    for (auto& [id, b] : bodies) {
        if (b.desc.type == BodyType::Static || b.children.empty()) continue;
        const btTransform& end = b.rb->getWorldTransform();
        btScalar moved = (end.getOrigin() - b.startTransform.getOrigin()).length();
        if (moved < b.minExtent * 0.8f) continue;
        btTransform startUser = b.startTransform;
        startUser.setOrigin(startUser.getOrigin() - startUser.getBasis() * toBt(b.com));
        btTransform endUser = userTransform(b);
        for (ColliderId cid : b.children) {
            const ColliderRec& c = *collider(cid);
            auto* convex = static_cast<btConvexShape*>(c.shape.get());
            btTransform local = colliderLocal(b, c);
            btTransform from = startUser * local, to = endUser * local;
            TriggerSweep sweep(b.id);
            world->convexSweepTest(convex, from, to, sweep, 0);
            for (const btCollisionObject* t : sweep.hits) {
                const ColliderRec* tc = resolve(t, -1);
                if (!tc) continue;
                if (tracker.isObserved(c.id, tc->id) || tracker.wasOverlapping(c.id, tc->id))
                    continue;
                // Still inside at the end: the next step's contacts report it.
                probe.setCollisionShape(c.shape.get());
                probe.setWorldTransform(to);
                PenetrationTest inside;
                world->contactPairTest(&probe, const_cast<btCollisionObject*>(t), inside);
                if (inside.hit) continue;
                ContactTracker::Observation o;
                o.a = ref(c);
                o.b = ref(*tc);
                o.trigger = true;
                o.bIsTrigger = true;
                tracker.observeTransient(o);
            }
        }
    }
}

std::vector<RayHit> PhysicsWorldImpl::rayTest(Vec3 origin, Vec3 direction, float maxDistance,
                                              std::uint32_t layerMask, TriggerQuery triggers,
                                              BodyId ignoreBody, bool all,
                                              const btCollisionObject** firstObject) const {
    Vec3 dir = direction.normalized();
    if (dir.lengthSquared() == 0 || !std::isfinite(maxDistance) || maxDistance <= 0) return {};
    btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    RayCollector cb(*this, from, to, layerMask, triggers == TriggerQuery::Collide, ignoreBody, all);
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world->rayTest(from, to, cb);
    if (firstObject) *firstObject = cb.firstObject;
    if (all) {
        std::sort(cb.hits.begin(), cb.hits.end(),
                  [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    }
    return std::move(cb.hits);
}

// ---------------------------------------------------------------- world

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step() {
    PhysicsWorldImpl& w = *impl_;
    for (auto& [id, b] : w.bodies) {
        if (b.desc.type == BodyType::Static) continue;
        // A kinematic body starts from where it was; its new pose is the target.
        b.startTransform = b.desc.type == BodyType::Kinematic ? b.rb->getInterpolationWorldTransform()
                                                              : b.rb->getWorldTransform();
        b.startLinear = b.rb->getLinearVelocity();
        b.startAngular = b.rb->getAngularVelocity();
        w.syncTriggerObjects(b);
    }
    w.world->stepSimulation(kFixedStep, 0, kFixedStep);
    ++w.steps;
    for (auto& [id, b] : w.bodies)
        if (b.desc.type != BodyType::Static) w.syncTriggerObjects(b);
    w.gatherContacts();
    w.sweepFastBodies();
    w.tracker.finish(w.triggerEvents, w.collisionEvents);
}

std::uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }
const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const { return impl_->triggerEvents; }
const std::vector<CollisionEvent>& PhysicsWorld::collisionEvents() const {
    return impl_->collisionEvents;
}

BodyId PhysicsWorld::createBody(const BodyDesc& d) {
    PhysicsWorldImpl& w = *impl_;
    BodyId id = w.nextBodyId++;
    BodyRec& b = w.bodies[id];
    b.id = id;
    b.desc = d;
    if (!std::isfinite(d.mass) || (d.type == BodyType::Dynamic && d.mass <= 0)) {
        Log::error("physics: " + bodyName(id) + ": mass " + std::to_string(d.mass) +
                   " is not a positive number; using 1");
        b.desc.mass = 1;
    }
    Vec3 p = d.position;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        Log::error("physics: " + bodyName(id) + ": position is not finite; using the origin");
        b.desc.position = {};
    }
    b.desc.linearDamping = finiteOr(d.linearDamping, 0);
    b.desc.angularDamping = finiteOr(d.angularDamping, 0.05f);
    w.rebuild(b);
    return id;
}

void PhysicsWorld::destroyBody(BodyId id) {
    PhysicsWorldImpl& w = *impl_;
    BodyRec* b = w.body(id);
    if (!b) return;
    if (b->vehicle) b->vehicle->detach();
    for (ColliderId cid : b->colliders) {
        ColliderRec* c = w.collider(cid);
        w.tracker.forgetCollider(cid);
        if (c) w.detachTrigger(*c);
    }
    w.removeRigid(*b);
    b->rb.reset();  // before its shapes
    for (ColliderId cid : b->colliders) w.colliders.erase(cid);
    w.bodies.erase(id);
}

bool PhysicsWorld::hasBody(BodyId id) const { return impl_->body(id) != nullptr; }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

ColliderId PhysicsWorld::addCollider(BodyId bodyId, const ColliderDesc& d) {
    PhysicsWorldImpl& w = *impl_;
    BodyRec* b = w.body(bodyId);
    if (!b) {
        Log::error("physics: addCollider: " + bodyName(bodyId) + " does not exist");
        return kNoCollider;
    }
    ColliderId id = w.nextColliderId++;
    ColliderRec& c = w.colliders[id];
    c.id = id;
    c.body = bodyId;
    c.desc = d;
    std::string who = colliderName(c);
    c.desc.shape = sanitize(d.shape, who);
    if (d.layer < 0 || d.layer >= kPhysicsLayerCount) {
        Log::error("physics: " + who + ": layer " + std::to_string(d.layer) +
                   " is outside 0..31; using 0");
        c.desc.layer = 0;
    }
    c.desc.friction = std::max(0.0f, finiteOr(d.friction, 0.6f));
    c.desc.restitution = std::clamp(finiteOr(d.restitution, 0.0f), 0.0f, 1.0f);
    c.shape = makeShape(c.desc.shape);
    c.minExtent = minExtentOf(c.desc.shape);
    b->colliders.push_back(id);
    if (c.desc.enabled && c.desc.trigger) {
        w.attachTrigger(*b, c);
    } else if (c.desc.enabled) {
        w.rebuild(*b);
    }
    return id;
}

void PhysicsWorld::removeCollider(ColliderId id) {
    PhysicsWorldImpl& w = *impl_;
    ColliderRec* c = w.collider(id);
    if (!c) return;
    BodyRec* b = w.body(c->body);
    w.tracker.forgetCollider(id);
    w.detachTrigger(*c);
    bool solid = c->childIndex >= 0;
    std::erase(b->colliders, id);
    if (solid) {
        // The compound still points at the shape: rebuild before freeing it.
        std::erase(b->children, id);
        w.rebuild(*b);
    }
    w.colliders.erase(id);
}

bool PhysicsWorld::hasCollider(ColliderId id) const { return impl_->collider(id) != nullptr; }

void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    PhysicsWorldImpl& w = *impl_;
    ColliderRec* c = w.collider(id);
    if (!c || c->desc.enabled == enabled) return;
    BodyRec& b = *w.body(c->body);
    c->desc.enabled = enabled;
    if (!enabled) w.tracker.forgetCollider(id);
    if (c->desc.trigger) {
        if (enabled) w.attachTrigger(b, *c);
        else w.detachTrigger(*c);
    } else {
        w.rebuild(b);
    }
}

void PhysicsWorld::setColliderTrigger(ColliderId id, bool trigger) {
    PhysicsWorldImpl& w = *impl_;
    ColliderRec* c = w.collider(id);
    if (!c || c->desc.trigger == trigger) return;
    BodyRec& b = *w.body(c->body);
    w.tracker.forgetCollider(id);
    w.detachTrigger(*c);
    c->desc.trigger = trigger;
    if (trigger && c->desc.enabled) w.attachTrigger(b, *c);
    w.rebuild(b);
}

void PhysicsWorld::setColliderLayer(ColliderId id, int layer) {
    ColliderRec* c = impl_->collider(id);
    if (!c) return;
    if (layer < 0 || layer >= kPhysicsLayerCount) {
        Log::error("physics: " + colliderName(*c) + ": layer " + std::to_string(layer) +
                   " is outside 0..31; keeping " + std::to_string(c->desc.layer));
        return;
    }
    c->desc.layer = layer;
}

void PhysicsWorld::setColliderShape(ColliderId id, const Shape& shape, Vec3 center, Quat rotation) {
    PhysicsWorldImpl& w = *impl_;
    ColliderRec* c = w.collider(id);
    if (!c) return;
    BodyRec& b = *w.body(c->body);
    c->desc.shape = sanitize(shape, colliderName(*c));
    c->desc.center = center;
    c->desc.rotation = rotation;
    bool trigger = c->triggerObject != nullptr;
    w.detachTrigger(*c);
    auto old = std::move(c->shape);
    c->shape = makeShape(c->desc.shape);
    c->minExtent = minExtentOf(c->desc.shape);
    if (trigger) w.attachTrigger(b, *c);
    if (c->childIndex >= 0) w.rebuild(b);
    // `old` is released here, after nothing refers to it any more.
}

void PhysicsWorld::setColliderMaterial(ColliderId id, float friction, float restitution) {
    PhysicsWorldImpl& w = *impl_;
    ColliderRec* c = w.collider(id);
    if (!c) return;
    c->desc.friction = std::max(0.0f, finiteOr(friction, 0.6f));
    c->desc.restitution = std::clamp(finiteOr(restitution, 0.0f), 0.0f, 1.0f);
    BodyRec& b = *w.body(c->body);
    if (!b.children.empty() && b.children.front() == id) {
        b.rb->setFriction(c->desc.friction);
        b.rb->setRestitution(c->desc.restitution);
    }
}

void PhysicsWorld::setColliderUser(ColliderId id, std::uint64_t user) {
    if (ColliderRec* c = impl_->collider(id)) c->desc.user = user;
}

std::optional<ColliderDesc> PhysicsWorld::colliderDesc(ColliderId id) const {
    const ColliderRec* c = impl_->collider(id);
    if (!c) return std::nullopt;
    return c->desc;
}

ColliderRef PhysicsWorld::colliderRef(ColliderId id) const {
    const ColliderRec* c = impl_->collider(id);
    return c ? impl_->ref(*c) : ColliderRef{};
}

std::vector<ColliderId> PhysicsWorld::bodyColliders(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? b->colliders : std::vector<ColliderId>{};
}

BodyType PhysicsWorld::bodyType(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? b->desc.type : BodyType::Static;
}

void PhysicsWorld::setBodyType(BodyId id, BodyType type) {
    PhysicsWorldImpl& w = *impl_;
    BodyRec* b = w.body(id);
    if (!b || b->desc.type == type) return;
    // Overlaps that survive the change carry on; the others end as usual.
    b->desc.type = type;
    if (type == BodyType::Static) {
        b->rb->setLinearVelocity(btVector3(0, 0, 0));
        b->rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    w.rebuild(*b);
}

float PhysicsWorld::mass(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? b->desc.mass : 0;
}

void PhysicsWorld::setMass(BodyId id, float m) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    if (!std::isfinite(m) || m <= 0) {
        Log::error("physics: " + bodyName(id) + ": mass " + std::to_string(m) +
                   " is not a positive number; keeping " + std::to_string(b->desc.mass));
        return;
    }
    b->desc.mass = m;
    impl_->updateMassProps(*b);
}

void PhysicsWorld::setCenterOfMass(BodyId id, Vec3 local) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    b->comOverride = true;
    btTransform user = impl_->userTransform(*b);
    b->com = local;
    user.setOrigin(user.getOrigin() + user.getBasis() * toBt(local));
    b->rb->setWorldTransform(user);
    impl_->rebuild(*b);
}

Vec3 PhysicsWorld::centerOfMass(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? fromBt(b->rb->getCenterOfMassPosition()) : Vec3{};
}

void PhysicsWorld::setDamping(BodyId id, float linear, float angular) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    b->desc.linearDamping = std::max(0.0f, finiteOr(linear, 0));
    b->desc.angularDamping = std::max(0.0f, finiteOr(angular, 0.05f));
    b->rb->setDamping(b->desc.linearDamping, b->desc.angularDamping);
}

void PhysicsWorld::setGravityEnabled(BodyId id, bool enabled) {
    BodyRec* b = impl_->body(id);
    if (!b) return;
    b->desc.useGravity = enabled;
    impl_->updateMassProps(*b);
}

void PhysicsWorld::setBodyUser(BodyId id, std::uint64_t user) {
    if (BodyRec* b = impl_->body(id)) b->desc.user = user;
}

std::uint64_t PhysicsWorld::bodyUser(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? b->desc.user : 0;
}

Vec3 PhysicsWorld::position(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? fromBt(impl_->userTransform(*b).getOrigin()) : Vec3{};
}

Quat PhysicsWorld::rotation(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? fromBt(b->rb->getWorldTransform().getRotation()) : Quat{};
}

void PhysicsWorld::setPose(BodyId id, Vec3 position, Quat rotation) {
    PhysicsWorldImpl& w = *impl_;
    BodyRec* b = w.body(id);
    if (!b) return;
    if (b->desc.type != BodyType::Kinematic) {
        teleport(id, position, rotation);
        return;
    }
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        Log::error("physics: " + bodyName(id) + ": setPose with a non-finite position ignored");
        return;
    }
    b->rb->setWorldTransform(w.bulletTransform(*b, position, rotation));
}

void PhysicsWorld::teleport(BodyId id, Vec3 position, Quat rotation) {
    PhysicsWorldImpl& w = *impl_;
    BodyRec* b = w.body(id);
    if (!b) return;
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        Log::error("physics: " + bodyName(id) + ": teleport to a non-finite position ignored");
        return;
    }
    btTransform t = w.bulletTransform(*b, position, rotation);
    b->rb->setWorldTransform(t);
    b->rb->setInterpolationWorldTransform(t);
    b->startTransform = t;
    if (b->desc.type == BodyType::Dynamic) b->rb->activate(true);
    w.world->updateSingleAabb(b->rb.get());
    w.syncTriggerObjects(*b);
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? fromBt(b->rb->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 v) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    b->rb->setLinearVelocity(toBt(v));
    b->rb->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b ? fromBt(b->rb->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 v) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    b->rb->setAngularVelocity(toBt(v));
    b->rb->activate(true);
}

Vec3 PhysicsWorld::pointVelocity(BodyId id, Vec3 p) const {
    const BodyRec* b = impl_->body(id);
    if (!b) return {};
    return fromBt(b->rb->getVelocityInLocalPoint(toBt(p) - b->rb->getCenterOfMassPosition()));
}

void PhysicsWorld::addForce(BodyId id, Vec3 force, ForceMode mode) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    bool impulse;
    btVector3 f = scaled(toBt(force), mode, b->desc.mass, kFixedStep, impulse);
    if (impulse) b->rb->applyCentralImpulse(f);
    else b->rb->applyCentralForce(f);
    b->rb->activate(true);
}

void PhysicsWorld::addForceAtPosition(BodyId id, Vec3 force, Vec3 p, ForceMode mode) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    bool impulse;
    btVector3 f = scaled(toBt(force), mode, b->desc.mass, kFixedStep, impulse);
    btVector3 rel = toBt(p) - b->rb->getCenterOfMassPosition();
    if (impulse) b->rb->applyImpulse(f, rel);
    else b->rb->applyForce(f, rel);
    b->rb->activate(true);
}

void PhysicsWorld::addTorque(BodyId id, Vec3 torque, ForceMode mode) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    btVector3 t = toBt(torque);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Scale by the inertia so the change is the same whatever the shape.
        btMatrix3x3 inertia = b->rb->getInvInertiaTensorWorld().inverse();
        t = inertia * t;
    }
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) b->rb->applyTorqueImpulse(t);
    else b->rb->applyTorque(t);
    b->rb->activate(true);
}

void PhysicsWorld::addExplosionForce(BodyId id, float force, Vec3 position, float radius,
                                     float upwardsModifier, ForceMode mode) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) return;
    Vec3 com = fromBt(b->rb->getCenterOfMassPosition());
    float dist = distance(com, position);
    float falloff = 1.0f;
    if (radius > 0) {
        if (dist >= radius) return;
        falloff = 1.0f - dist / radius;
    }
    Vec3 origin = position - Vec3{0, upwardsModifier, 0};
    Vec3 dir = (com - origin).normalized();
    if (dir.lengthSquared() == 0) dir = Vec3::up();
    addForce(id, dir * (force * falloff), mode);
}

bool PhysicsWorld::isSleeping(BodyId id) const {
    const BodyRec* b = impl_->body(id);
    return b && b->desc.type == BodyType::Dynamic && b->rb->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::sleep(BodyId id) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::wakeUp(BodyId id) {
    BodyRec* b = impl_->body(id);
    if (!b || b->desc.type != BodyType::Dynamic) return;
    b->rb->forceActivationState(b->desc.canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    b->rb->setDeactivationTime(0);
}

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            std::uint32_t layerMask, TriggerQuery triggers,
                                            BodyId ignoreBody) const {
    auto hits = impl_->rayTest(origin, direction, maxDistance, layerMask, triggers, ignoreBody, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RayHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                             std::uint32_t layerMask, TriggerQuery triggers,
                                             BodyId ignoreBody) const {
    return impl_->rayTest(origin, direction, maxDistance, layerMask, triggers, ignoreBody, true);
}

std::vector<ColliderRef> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                     std::uint32_t layerMask,
                                                     TriggerQuery triggers) const {
    if (!std::isfinite(radius) || radius <= 0) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereOverlap cb(*impl_, &probe, layerMask, triggers == TriggerQuery::Collide);
    impl_->world->contactTest(&probe, cb);
    return std::move(cb.found);
}

}  // namespace eng
