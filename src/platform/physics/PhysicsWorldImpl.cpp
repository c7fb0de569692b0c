/*
 * Maps bodies and colliders onto Bullet objects and back. The solids of a body become children of
 * one compound on its rigid body, while an enabled trigger gets its own collision object that
 * follows the body. User indices on these objects hold body id, trigger collider id and body type,
 * from which resolve() and the filters work. Bullet places a body at its centre of mass, so
 * userTransform() and bulletTransform() convert poses. After a step gatherContacts() must feed the
 * tracker before sweepFastBodies(), which skips pairs already observed.
 */
#include "platform/physics/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/Log.h"
#include "platform/physics/Vehicle.h"

namespace eng {

namespace {


// Solid contacts count while Bullet keeps them (within its breaking
// threshold); trigger overlaps need real penetration so that touching the
// outside of a trigger volume does not count as being inside.
constexpr btScalar kTriggerDepth = 0;

// The second user index holds a collider id on trigger objects and 0 on rigid bodies. Real
// collider ids start above kNoCollider, so 0 is free to mean solid.
bool isTriggerObject(const btCollisionObject* o) { return o->getUserIndex2() != 0; }
int typeOf(const btCollisionObject* o) { return o->getUserIndex3(); }

// Decides which pairs Bullet looks at: triggers need one non-static side,
// solid pairs one dynamic side (kinematic bodies never respond to statics).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // Both sides carry the id of their body, so a body's triggers are never paired with its
        // own solids or with each other.
        if (a->getUserIndex() == b->getUserIndex()) return false;
        // Relies on the order Static 0, Kinematic 1, Dynamic 2. A static trigger and a kinematic
        // solid have a top of 1 and pass; a kinematic and a static solid also have 1, but need 2
        // and are dropped.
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
    // The callback is global to Bullet, so the world is found through the objects' user pointer.
    // Both must belong to the same world for their indices to mean anything here.
    auto* w = static_cast<const PhysicsWorldImpl*>(o0->getUserPointer());
    if (!w || w != o1->getUserPointer()) return false;
    // The index Bullet passes for a compound is the child number; a trigger is identified by its
    // own object and needs none.
    const ColliderRec* c0 = w->resolve(o0, isTriggerObject(o0) ? -1 : i0);
    const ColliderRec* c1 = w->resolve(o1, isTriggerObject(o1) ? -1 : i1);
    if (!c0 || !c1) return false;
    // Friction multiplies and restitution averages: two surfaces of 0.6 give a friction of 0.36,
    // and restitutions of 0 and 1 give 0.5.
    cp.m_combinedFriction = c0->desc.friction * c1->desc.friction;
    cp.m_combinedRestitution = 0.5f * (c0->desc.restitution + c1->desc.restitution);
    return true;
}

// Serves as the weight of a solid when the body's mass and centre of mass are shared out, which
// amounts to one density for the whole body.
float volumeOf(const Shape& s) {
    switch (s.type) {
        case ShapeType::Box: return s.size.x * s.size.y * s.size.z;
        case ShapeType::Sphere: return 4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
        case ShapeType::Capsule:
            // The height includes both caps, so the cylinder part is height minus two radii and
            // the caps together make one sphere. Radius 0.5 and height 2 give about 0.785 + 0.524
            // = 1.309.
            return kPi * s.radius * s.radius * (s.height - 2 * s.radius) +
                   4.0f / 3.0f * kPi * s.radius * s.radius * s.radius;
    }
    return 0;
}

// Gathers ray hits either as the single nearest one or as all of them. Whole objects are refused
// in needsCollision(), while layers wait for addSingleResult(), because children of one compound
// can be on different layers.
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
        // Returning the fraction unchanged lets the ray go on through a collider on an unwanted
        // layer, so it does not hide what lies behind.
        if (!c || !(mask & (1u << c->desc.layer))) return m_closestHitFraction;
        RayHit h;
        h.collider = w.ref(*c);
        // Bullet reports the normal in the object's own frame unless told otherwise, so it may
        // have to be turned into world space.
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        h.normal = fromBt(n.normalized());
        h.point = fromBt(from.lerp(to, r.m_hitFraction));
        // The fraction runs along the whole ray: 0.25 of a ray of length 20 is a distance of 5.
        h.distance = float((to - from).length() * r.m_hitFraction);
        // The closest fraction stays at 1 here, so Bullet does not cut the ray short and farther
        // colliders still report.
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        // Lowering the fraction makes Bullet skip anything farther away, and a later hit replaces
        // the stored one only when it is nearer.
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
        // Records a trigger once even if it is reported repeatedly, and leaves the fraction alone
        // so that the sweep carries on past the first trigger.
        if (std::find(hits.begin(), hits.end(), r.m_hitCollisionObject) == hits.end())
            hits.push_back(r.m_hitCollisionObject);
        return m_closestHitFraction;
    }
};

// Every collider a swept box meets, filtered like a ray.
struct BoxSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorldImpl& w;
    std::uint32_t mask;
    bool hitTriggers;
    BodyId ignore;
    btScalar length;
    std::vector<RayHit> hits;

    BoxSweep(const PhysicsWorldImpl& w_, std::uint32_t m, bool trig, BodyId ign, btScalar len)
        : w(w_), mask(m), hitTriggers(trig), ignore(ign), length(len) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (ignore != kNoBody && BodyId(o->getUserIndex()) == ignore) return false;
        return hitTriggers || !isTriggerObject(o);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        const bool trigger = isTriggerObject(r.m_hitCollisionObject);
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // For a solid the child number picks the collider out of the compound. Without it
        // resolve() finds nothing and the hit is dropped.
        const ColliderRec* c = w.resolve(r.m_hitCollisionObject, trigger ? -1 : child);
        if (!c || !(mask & (1u << c->desc.layer))) return m_closestHitFraction;
        RayHit h;
        h.collider = w.ref(*c);
        h.normal = fromBt(r.m_hitNormalLocal.safeNormalize());  // world space for convex sweeps
        h.point = fromBt(r.m_hitPointLocal);
        // The sweep covers exactly length, so the fraction scales straight to the distance
        // travelled.
        h.distance = float(length * r.m_hitFraction);
        hits.push_back(h);
        return m_closestHitFraction;  // left at 1, so every collider on the way reports
    }
};

// Answers whether two objects really penetrate, using the same strict depth limit as
// gatherContacts(), so the two agree on what counts as inside a trigger.
struct PenetrationTest : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < kTriggerDepth) hit = true;
        return 0;
    }
};

// Collects the colliders a probe sphere touches. The probe is recognised by its address, as it has
// no ids of its own.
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
        // A positive distance is a gap. Exactly touching counts as an overlap here, unlike for
        // trigger events.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the pair in either order, so the side that is not the probe has to
        // be found first.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* o = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const ColliderRec* c = w.resolve(o, probeFirst ? i1 : i0);
        if (!c || !(mask & (1u << c->desc.layer))) return 0;
        // One collider can produce several contact points, and the list is to name it once.
        for (const ColliderRef& f : found)
            if (f.collider == c->id) return 0;
        found.push_back(w.ref(*c));
        return 0;
    }
};

}  // namespace

// Works on a copy and returns it with usable sizes, logging what it replaced. makeShape(),
// volumeOf() and minExtentOf() count on positive dimensions.
Shape PhysicsWorldImpl::sanitize(Shape s, const std::string& who) {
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
            // A capsule cannot be shorter than its two caps. Radius 0.5 with height 0.4 becomes
            // height 1, a plain sphere. The radius is repaired first because this limit depends on
            // it.
            s.height = std::max(s.height, 2 * s.radius);
            break;
    }
    return s;
}

// The thinnest dimension decides how far a body may travel in a step before swept tests are
// needed.
float PhysicsWorldImpl::minExtentOf(const Shape& s) {
    switch (s.type) {
        case ShapeType::Box: return std::min({s.size.x, s.size.y, s.size.z});
        case ShapeType::Sphere:
        case ShapeType::Capsule: return 2 * s.radius;
    }
    return 1;
}

std::unique_ptr<btCollisionShape> PhysicsWorldImpl::makeShape(const Shape& s) {
    switch (s.type) {
        case ShapeType::Box: {
            // Bullet boxes are given by half extents, while Shape holds full edges.
            btVector3 half(s.size.x * 0.5f, s.size.y * 0.5f, s.size.z * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            // The margin lives inside a box's extents; thin boxes need a thin one.
            box->setMargin(std::min(btScalar(0.04), half.minAxis() == 0 ? btScalar(0.001)
                                                                        : half[half.minAxis()] * btScalar(0.2)));
            return box;
        }
        case ShapeType::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case ShapeType::Capsule:
            // Bullet's capsule height is the distance between the cap centres, so a total of 2
            // with radius 0.5 is passed as 1. Its long axis is y, as Shape promises.
            return std::make_unique<btCapsuleShape>(s.radius, s.height - 2 * s.radius);
    }
    return std::make_unique<btSphereShape>(0.5f);
}

// Bullet's world keeps plain pointers to the dispatcher, broadphase, solver and configuration, so
// these are created first and have to outlive it. The pair filter is installed before any body is
// added, since pairs are judged when they form.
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
    // One global hook serves every world, which is why combineMaterials() looks up its world from
    // the objects instead of holding one.
    gContactAddedCallback = combineMaterials;
}

// Vehicles let go first, while their bodies and the world still exist. Trigger objects and rigid
// bodies are then taken out of the world, which would otherwise point at freed objects.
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

// Finds the collider behind a Bullet object. A trigger names its collider directly and ignores
// childIndex; for a rigid body the index selects from children, which rebuild() fills in the same
// order as the compound. An index of -1 or a vanished body gives null.
const ColliderRec* PhysicsWorldImpl::resolve(const btCollisionObject* obj, int childIndex) const {
    if (int cid = obj->getUserIndex2(); cid != 0) return collider(ColliderId(cid));
    const BodyRec* b = body(BodyId(obj->getUserIndex()));
    if (!b || childIndex < 0 || childIndex >= int(b->children.size())) return nullptr;
    return collider(b->children[size_t(childIndex)]);
}

// Everything is copied by value, so the ref stays readable after the collider and its body are
// gone.
ColliderRef PhysicsWorldImpl::ref(const ColliderRec& c) const {
    const BodyRec* b = body(c.body);
    return {c.id, c.body, c.desc.user, b ? b->desc.user : 0, b ? b->desc.type : BodyType::Static};
}

// Removes the centre of mass offset, turned into world space, from Bullet's pose. With b.com at y
// -0.5 and no rotation, a Bullet origin at y 1 means a body origin at y 1.5. bulletTransform() is
// the inverse.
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

// The pose in the body's own frame. Children of the compound still need b.com subtracted, whereas
// triggers use it as it is.
btTransform PhysicsWorldImpl::colliderLocal(const BodyRec&, const ColliderRec& c) const {
    return btTransform(toBt(c.desc.rotation.normalized()), toBt(c.desc.center));
}

void PhysicsWorldImpl::setTypeFlags(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    // Both bits are cleared first, so that a change of type leaves no trace of the old one.
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                           btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.desc.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.desc.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    // PairFilter reads the type from this index, so it has to change together with the flags.
    rb.setUserIndex3(int(b.desc.type));
}

void PhysicsWorldImpl::applyBodyFlags(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    setTypeFlags(b);
    rb.setDamping(b.desc.linearDamping, b.desc.angularDamping);
    if (b.desc.type == BodyType::Kinematic) {
        // A kinematic body must not fall asleep, or Bullet would stop taking up the poses set on
        // it.
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else if (b.desc.type == BodyType::Dynamic) {
        // Wheels need the chassis awake even when it stands still.
        bool awake = !b.desc.canSleep || b.vehicle;
        rb.forceActivationState(awake ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
    // Trigger objects carry the body type in their flags, user index and activation state. Adding
    // them again also makes the broadphase ask PairFilter anew.
    for (ColliderId cid : b.colliders) {
        ColliderRec* c = collider(cid);
        if (c && c->triggerObject) {
            detachTrigger(*c);
            attachTrigger(b, *c);
        }
    }
}

// Shares the mass among the solids by volume and adds up their inertia about the centre of mass.
// It therefore needs children and b.com to be current, which rebuild() sees to before calling it.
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
        // Solids of volume 1 and 3 on a body of mass 8 get 2 and 6.
        float share = totalVolume > 0 ? volumeOf(c.desc.shape) / totalVolume : 0;
        float m = mass * share;
        btVector3 local(0, 0, 0);
        c.shape->calculateLocalInertia(m, local);
        btMatrix3x3 rot(toBt(c.desc.rotation.normalized()));
        btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        // Turns the collider's inertia from its own axes into the body's. Just the diagonal is
        // used below, as Bullet takes inertia as three values.
        btMatrix3x3 world = rot * diag * rot.transpose();
        btVector3 d = toBt(c.desc.center - b.com);
        // Parallel axis rule: each axis gains m times the squared distance from it. A solid of
        // mass 2 placed 3 along x adds 18 about y and z and nothing about x.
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
    // Bullet turns this acceleration into a force using the current mass, so it has to follow
    // setMassProps().
    rb.setGravity(b.desc.useGravity ? world->getGravity() : btVector3(0, 0, 0));
}

// Makes the Bullet side match the records after any change to a body's solids or type, and creates
// the rigid body on the first call. The body's own pose is preserved even when the centre of mass
// moves, and the rigid body object itself is reused, so pointers to it stay valid.
void PhysicsWorldImpl::rebuild(BodyRec& b) {
    // Must be read before b.com changes below, since the conversion uses the old offset. The desc
    // pose counts only for a body that has no Bullet object yet.
    btTransform user = b.rb ? userTransform(b) : btTransform(toBt(b.desc.rotation.normalized()),
                                                              toBt(b.desc.position));
    b.children.clear();
    b.minExtent = 1e9f;
    float totalVolume = 0;
    Vec3 weighted;
    for (ColliderId cid : b.colliders) {
        ColliderRec& c = *collider(cid);
        // Reset for every collider, so triggers and disabled ones end up with -1, which
        // removeCollider() and setColliderShape() take to mean not part of the compound.
        c.childIndex = -1;
        if (c.desc.trigger || !c.desc.enabled) continue;
        c.childIndex = int(b.children.size());
        b.children.push_back(cid);
        b.minExtent = std::min(b.minExtent, c.minExtent);
        float v = volumeOf(c.desc.shape);
        totalVolume += v;
        // Centres weighted by volume: volume 1 at x 0 and volume 3 at x 2 put the centre of mass
        // at 6 / 4 = 1.5.
        weighted += c.desc.center * v;
    }
    if (b.children.empty()) b.minExtent = 1.0f;
    if (!b.comOverride) b.com = totalVolume > 0 ? weighted / totalVolume : Vec3{};

    auto compound = std::make_unique<btCompoundShape>(true, int(b.children.size()));
    for (ColliderId cid : b.children) {
        ColliderRec& c = *collider(cid);
        btTransform local = colliderLocal(b, c);
        // The compound's origin is the centre of mass, so children are shifted the opposite way to
        // stay in place.
        local.setOrigin(local.getOrigin() - toBt(b.com));
        compound->addChildShape(local, c.shape.get());
    }

    bool inWorld = b.rb && b.rb->isInWorld();
    // Taken out before shape, mass or flags change, so that Bullet drops the contacts and pairs
    // that belong to the old state.
    if (inWorld) removeRigid(b);
    if (!b.rb) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound.get());
        b.rb = std::make_unique<btRigidBody>(info);
        // Without this flag, adding the body to the world would overwrite the gravity chosen in
        // updateMassProps().
        b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);  // gravity is ours to set
        // Bullet calls the material hook only for objects that carry this flag.
        b.rb->setCollisionFlags(b.rb->getCollisionFlags() |
                                btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        b.rb->setUserPointer(this);
        b.rb->setUserIndex(int(b.id));
        b.rb->setUserIndex2(0);
    } else {
        b.rb->setCollisionShape(compound.get());
    }
    // This frees the previous compound, so it has to wait until the rigid body points at the new
    // one.
    b.compound = std::move(compound);
    // Bullet's per-body values, for contacts the material callback does not see.
    if (!b.children.empty()) {
        const ColliderRec& first = *collider(b.children.front());
        b.rb->setFriction(first.desc.friction);
        b.rb->setRestitution(first.desc.restitution);
    }
    btTransform t = user;
    t.setOrigin(t.getOrigin() + t.getBasis() * toBt(b.com));
    // All three poses are set alike, so a shifted centre of mass is not mistaken for movement by
    // Bullet or by sweepFastBodies().
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    b.startTransform = t;
    updateMassProps(b);
    // Swept tests keep fast bodies out of walls.
    if (b.desc.type == BodyType::Dynamic && !b.children.empty()) {
        // With a smallest extent of 0.5, Bullet starts sweeping once a step moves the body more
        // than 0.25, and uses a sphere of radius 0.2, which fits inside the thinnest part. A
        // threshold of 0 turns this off.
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

// Group and mask are given just to satisfy the call: the installed PairFilter takes the place of
// Bullet's own group test.
void PhysicsWorldImpl::addRigid(BodyRec& b) {
    world->addRigidBody(b.rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    world->updateSingleAabb(b.rb.get());
}

void PhysicsWorldImpl::removeRigid(BodyRec& b) { world->removeRigidBody(b.rb.get()); }

// Gives the collider a contact object without mass or response, outside the compound, so it
// affects neither the body's inertia nor its movement. The flags and indices are complete before
// it joins the world, because PairFilter reads them as pairs form.
void PhysicsWorldImpl::attachTrigger(BodyRec& b, ColliderRec& c) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape.get());
    // Triggers of dynamic bodies are marked kinematic as well, since syncTriggerObjects() places
    // them and the solver does not.
    int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                (b.desc.type == BodyType::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                 : btCollisionObject::CF_KINEMATIC_OBJECT);
    obj->setCollisionFlags(flags);
    obj->setUserPointer(this);
    obj->setUserIndex(int(b.id));
    obj->setUserIndex2(int(c.id));
    obj->setUserIndex3(int(b.desc.type));
    obj->setWorldTransform(userTransform(b) * colliderLocal(b, c));
    // Bullet skips pairs in which both sides are inactive. A moving body's trigger stays active,
    // so it can still notice sleeping bodies.
    obj->forceActivationState(b.desc.type == BodyType::Static ? ISLAND_SLEEPING
                                                              : DISABLE_DEACTIVATION);
    world->addCollisionObject(obj.get(), btBroadphaseProxy::SensorTrigger,
                              btBroadphaseProxy::AllFilter);
    world->updateSingleAabb(obj.get());
    c.triggerObject = std::move(obj);
}

// Does nothing for a collider without an object, so callers need not check. The world must forget
// the object before it is freed.
void PhysicsWorldImpl::detachTrigger(ColliderRec& c) {
    if (!c.triggerObject) return;
    world->removeCollisionObject(c.triggerObject.get());
    c.triggerObject.reset();
}

// Carries the body's pose over to its triggers and refreshes their bounds, without which the
// broadphase and queries would use the old place.
void PhysicsWorldImpl::syncTriggerObjects(BodyRec& b) {
    btTransform user = userTransform(b);
    for (ColliderId cid : b.colliders) {
        ColliderRec* c = collider(cid);
        if (!c || !c->triggerObject) continue;
        c->triggerObject->setWorldTransform(user * colliderLocal(b, *c));
        world->updateSingleAabb(c->triggerObject.get());
    }
}

// Reads every contact point Bullet kept during the step and passes it to the tracker as an
// observation of two colliders. Several points of one pair are sent one by one, and a compound's
// manifold can contain points of different colliders.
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
            // A point at exactly zero distance is a touch, not an overlap, and is dropped for
            // triggers. Solid contacts are taken even across a small gap.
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
            // Bullet's distance is negative when shapes overlap, so -0.03 becomes a depth of 0.03.
            o.depth = float(-pt.getDistance());
            if (!trigger) {
                btVector3 at = pt.getPositionWorldOnB();
                auto vel = [&](const BodyRec& b) {
                    if (b.desc.type == BodyType::Static) return btVector3(0, 0, 0);
                    // Bullet works out a kinematic velocity during the step from the pose change,
                    // so the value saved at the start would belong to the previous step.
                    if (b.desc.type == BodyType::Kinematic)
                        return b.rb->getVelocityInLocalPoint(at - b.rb->getCenterOfMassPosition());
                    // A dynamic body uses its state from before the solver. One that fell at 5
                    // onto a static floor is reported with 5, although it may be at rest by now.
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

// Erases before inserting, so it can be called again after any change of type without listing a
// body twice. The list stays sorted by id, which keeps step() going through bodies in the same
// order whatever order they were changed in.
void PhysicsWorldImpl::updateMoving(BodyRec& b) {
    std::erase(moving, &b);
    if (b.desc.type == BodyType::Static || !bodies.count(b.id)) return;
    auto at = std::lower_bound(moving.begin(), moving.end(), b.id,
                               [](const BodyRec* m, BodyId id) { return m->id < id; });
    moving.insert(at, &b);
}

// Catches triggers that a body's solids cross entirely between two steps and that contact
// detection therefore misses. Each solid is swept from its start pose to its end pose.
void PhysicsWorldImpl::sweepFastBodies() {
    btCollisionObject probe;
    for (BodyRec* mb : moving) {
        BodyRec& b = *mb;
        if (b.children.empty()) continue;
        const btTransform& end = b.rb->getWorldTransform();
        btScalar moved = (end.getOrigin() - b.startTransform.getOrigin()).length();
        // A body with a smallest extent of 0.5 is swept from 0.4 per step upwards, a speed of 20
        // at the step of 0.02. Turning on the spot does not count, as only the centre of mass is
        // compared.
        if (moved < b.minExtent * 0.8f) continue;
        // The saved pose is Bullet's, so the centre of mass offset is removed before collider
        // poses are applied, just as userTransform() does for the end pose.
        btTransform startUser = b.startTransform;
        startUser.setOrigin(startUser.getOrigin() - startUser.getBasis() * toBt(b.com));
        btTransform endUser = userTransform(b);
        for (ColliderId cid : b.children) {
            const ColliderRec& c = *collider(cid);
            // The cast holds because makeShape() builds boxes, spheres and capsules and nothing
            // else, all of which are convex.
            auto* convex = static_cast<btConvexShape*>(c.shape.get());
            btTransform local = colliderLocal(b, c);
            btTransform from = startUser * local, to = endUser * local;
            TriggerSweep sweep(b.id);
            world->convexSweepTest(convex, from, to, sweep, 0);
            for (const btCollisionObject* t : sweep.hits) {
                const ColliderRec* tc = resolve(t, -1);
                if (!tc) continue;
                // Pairs seen in this step's contacts, or overlapping already, are left to the
                // ordinary tracking, so a crossing is not reported on top of them.
                if (tracker.isObserved(c.id, tc->id) || tracker.wasOverlapping(c.id, tc->id))
                    continue;
                // Still inside at the end: the next step's contacts report it.
                probe.setCollisionShape(c.shape.get());
                // The probe never joins the world; it borrows the collider's shape to test the end
                // pose against this one trigger.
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
    // Without a direction or a finite positive length there is no ray to cast, so the result is
    // empty. An infinite distance is refused too, because the end point has to be finite.
    if (dir.lengthSquared() == 0 || !std::isfinite(maxDistance) || maxDistance <= 0) return {};
    btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    RayCollector cb(*this, from, to, layerMask, triggers == TriggerQuery::Collide, ignoreBody, all);
    // Selects Bullet's GJK-based cast for convex shapes in place of its default one.
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world->rayTest(from, to, cb);
    // Filled in for nearest-hit queries; with all set it becomes null, as the collector does not
    // track a first object then.
    if (firstObject) *firstObject = cb.firstObject;
    if (all) {
        std::sort(cb.hits.begin(), cb.hits.end(),
                  [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    }
    return std::move(cb.hits);
}

std::vector<RayHit> PhysicsWorldImpl::sweepBoxAll(Vec3 center, Quat rotation, Vec3 size, Vec3 direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 TriggerQuery triggers, BodyId ignoreBody) const {
    Vec3 dir = direction.normalized();
    if (dir.lengthSquared() == 0 || !std::isfinite(maxDistance) || maxDistance <= 0) return {};
    // Written as a negated test so that NaN sizes are rejected along with zero and negative ones.
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) return {};
    btBoxShape box(toBt(size * 0.5f));
    btQuaternion q = toBt(rotation.normalized());
    btVector3 from = toBt(center), to = toBt(center + dir * maxDistance);
    BoxSweep cb(*this, layerMask, triggers == TriggerQuery::Collide, ignoreBody, btScalar(maxDistance));
    world->convexSweepTest(&box, btTransform(q, from), btTransform(q, to), cb, 0);
    // Bullet reports hits in no useful order. The stable sort keeps hits at equal distance in the
    // order they were reported.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return std::move(cb.hits);
}

// Tests a temporary sphere against the world without adding it, so the query leaves no pairs or
// contacts behind. Sphere and probe live on the stack and must outlast contactTest(), which the
// result list does not depend on.
std::vector<ColliderRef> PhysicsWorldImpl::overlapSphere(Vec3 center, float radius,
                                                         std::uint32_t layerMask,
                                                         TriggerQuery triggers) const {
    if (!std::isfinite(radius) || radius <= 0) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereOverlap cb(*this, &probe, layerMask, triggers == TriggerQuery::Collide);
    world->contactTest(&probe, cb);
    return std::move(cb.found);
}

}  // namespace eng
