/*
 * Keeps a physics world and a scene's objects in agreement. Enabling a component creates its body
 * or collider with a bookkeeping entry, and disabling it takes them out again. A fixed step pushes
 * changed poses and fields in, simulates, writes dynamic poses back and then reports contacts,
 * while update smooths the objects between steps. Transform stamps tie the two sides together: the
 * module records the stamp after reading or writing a pose, so a different stamp later means that
 * something else moved the object. The maps and the raw pointers beside them must change together,
 * as the pointers own nothing.
 */
#include "platform/physics/PhysicsModule.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

// One physics body and the object it stands for. Rigid bodies live as long as their component is
// enabled; static ones exist only to carry colliders and go when the last one is detached.
struct PhysicsModule::Body {
    BodyId id = kNoBody;
    GameObject* object = nullptr;  // the key; bodies go before their objects
    Rigidbody* rb = nullptr;       // null: static
    std::vector<Collider*> colliders;
    // Holds the hierarchy stamp for static and kinematic bodies but the transform's own stamp for
    // dynamic ones. Compare and store the same kind, or an object at rest looks moved.
    std::uint64_t stamp = 0;
    int depth = 0;
    // The poses of the last two steps, which update blends between. A teleport sets both to the
    // same pose so that the object does not slide across the gap.
    Vec3 prevPos, curPos;
    Quat prevRot, curRot;
    bool moved = false;  // kinematic move requested through the Rigidbody
    Vec3 movePos;
    Quat moveRot;
    // Rigidbody fields as last applied.
    float mass = 0, drag = 0, angularDrag = 0;
    bool gravity = true, kinematic = false;
    bool dirty = false;  // static: its object or one above it moved
};

// What the physics world was last told about one collider. syncCollider compares a fresh
// description with applied and sends only the differences.
struct PhysicsModule::Shape {
    ColliderId id = kNoCollider;
    const GameObject* bodyKey = nullptr;
    ColliderDesc applied;
    std::uint64_t stamp = 0;
    Vec3 relPos, scale{1, 1, 1};
    Quat relRot;
};

namespace {

// Packs slot and generation into one number that physics can carry: slot 3, generation 7 gives 3 *
// 2^32 + 7 = 12884901895. handleOf splits it again, so both must agree on which half is which.
std::uint64_t userOf(const Object& o) {
    return (std::uint64_t(o.slotIndex()) << 32) | o.slotGeneration();
}

HandleBase handleOf(std::uint64_t user) {
    HandleBase h;
    h.slot = std::uint32_t(user >> 32);
    h.generation = std::uint32_t(user);
    return h;
}

// The collider a physics user value names while it exists, in the world or not.
Collider* aliveCollider(const ColliderRef& ref) { return dynamic_cast<Collider*>(handleOf(ref.user).object()); }

int depthOf(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

// Per step; 250 m/s is faster than anything the game drives.
constexpr float kTeleportDistance = 5.0f;

// The tolerance grows with the first value: 0.00001 up to a magnitude of 1, but 0.001 at 100.
bool near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(a)); }
bool near(Vec3 a, Vec3 b) { return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z); }
// The absolute value matters because q and -q are the same rotation while their dot product is -1.
bool near(Quat a, Quat b) { return std::fabs(dot(a, b)) > 1.0f - 1e-7f; }

// Covers only what setColliderShape sends. Trigger, layer and material have setters of their own,
// so changing them does not touch the shape.
bool sameShape(const ColliderDesc& a, const ColliderDesc& b) {
    return a.shape.type == b.shape.type && near(a.shape.size, b.shape.size) &&
           near(a.shape.radius, b.shape.radius) && near(a.shape.height, b.shape.height) &&
           near(a.center, b.center) && near(a.rotation, b.rotation);
}

// Calls fn on the components of an object while fn may destroy things. The handle ends the walk
// once the object itself is gone, and the size is checked again on each turn because a handler may
// have shortened the list. With three components at the start, a fourth added by a handler is not
// visited.
template <class Fn>
void forEachComponent(GameObject& object, Fn&& fn) {
    Handle<GameObject> alive(&object);
    // Handlers may add components; walk the ones there now.
    std::size_t n = object.components().size();
    for (std::size_t i = 0; i < n && alive; ++i) {
        if (i >= object.components().size()) break;
        Component* c = object.components()[i].get();
        if (!c->destroyPending()) fn(*c);
    }
}

}  // namespace

PhysicsModule::PhysicsModule() : physics_(std::make_unique<PhysicsWorld>()) {}
// Components can outlive the module, so their ids are cleared here; otherwise they would keep
// naming bodies and colliders of a physics world that no longer exists.
PhysicsModule::~PhysicsModule() {
    for (auto& [c, s] : shapes_) const_cast<Collider*>(c)->physicsId_ = kNoCollider;
    for (auto& [k, b] : bodies_)
        if (b->rb) b->rb->physicsId_ = kNoBody;
}

PhysicsModule& PhysicsModule::of(World& world) {
    if (PhysicsModule* m = world.module<PhysicsModule>()) return *m;
    return *world.addModule<PhysicsModule>();
}

PhysicsModule* PhysicsModule::find(World& world) { return world.module<PhysicsModule>(); }

// Walks up from the collider's own object, so the nearest rigid body wins. One without a body id
// does not count, which is why rigidbodyEnabled sets the id before it attaches colliders again.
Rigidbody* PhysicsModule::ownerOf(const Collider& c, const Rigidbody* exclude) const {
    for (GameObject* o = &c.gameObject(); o; o = o->parent()) {
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb != exclude && rb->physicsId_ != kNoBody) return rb;
    }
    return nullptr;
}

// Answers from the body the collider is attached to now, not from the hierarchy. The result is
// null for a static collider and for one that is not in the physics world.
Rigidbody* PhysicsModule::rigidbodyOf(const Collider& c) const {
    auto it = shapes_.find(&c);
    if (it == shapes_.end()) return nullptr;
    auto b = bodies_.find(it->second->bodyKey);
    return b == bodies_.end() ? nullptr : b->second->rb;
}

Collider* PhysicsModule::colliderFromId(ColliderId id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

Collider* PhysicsModule::colliderFromUser(std::uint64_t user) const {
    auto* c = dynamic_cast<Collider*>(handleOf(user).object());
    return c && c->physicsId_ != kNoCollider ? c : nullptr;
}

// Colliders on the same object share one static body. It is keyed by the collider's own object,
// not by a parent, so each object can move without its siblings.
PhysicsModule::Body& PhysicsModule::staticBodyFor(GameObject& object) {
    auto it = bodies_.find(&object);
    if (it != bodies_.end()) return *it->second;
    auto b = std::make_unique<Body>();
    BodyDesc d;
    d.type = BodyType::Static;
    d.position = object.transform().position();
    d.rotation = object.transform().rotation();
    d.user = userOf(object);
    b->id = physics_->createBody(d);
    b->object = &object;
    b->stamp = object.transform().hierarchyStamp();
    b->depth = depthOf(object);
    Body& ref = *b;
    bodies_[&object] = std::move(b);
    return ref;
}

ColliderDesc PhysicsModule::describe(const Collider& c, const GameObject& bodyObject) const {
    // Built from local transforms up to the body's object, not from world
    // poses: the result is exactly the same every step while nothing changes,
    // so a moving body does not get its shapes rebuilt.
    Vec3 p = c.center;
    Quat r;
    // The loop stops below the body's object, whose position and rotation the body itself carries;
    // only its scale is applied afterwards. For example, a center of (1,0,0) on an unrotated child
    // at (0,2,0) with scale 2 becomes (2,2,0), and a body scale of 3 makes that (6,6,0).
    for (const GameObject* o = &c.gameObject(); o && o != &bodyObject; o = o->parent()) {
        const Transform& t = o->transform();
        p = t.localPosition() + t.localRotation() * scale(t.localScale(), p);
        r = t.localRotation() * r;
    }
    ColliderDesc d;
    d.shape = c.shape(c.transform().lossyScale());
    d.center = scale(bodyObject.transform().lossyScale(), p);
    d.rotation = r.normalized();
    d.trigger = c.isTrigger;
    d.layer = std::clamp(c.gameObject().layer(), 0, kPhysicsLayerCount - 1);
    d.user = userOf(c);
    d.friction = c.friction;
    d.restitution = c.bounciness;
    return d;
}

// Puts a collider on its rigid body or, without one, on a static body for its own object. A second
// call does nothing. The entries in shapes_, byId_, the body's list and the collider's id are
// written only after the physics world has accepted the collider, and detach undoes all four.
void PhysicsModule::attach(Collider& c, const Rigidbody* exclude) {
    if (shapes_.count(&c)) return;
    Rigidbody* rb = ownerOf(c, exclude);
    Body* body = nullptr;
    if (rb) {
        auto it = bodies_.find(&rb->gameObject());
        if (it != bodies_.end()) body = it->second.get();
    }
    if (!body) body = &staticBodyFor(c.gameObject());
    ColliderDesc d = describe(c, *body->object);
    if (std::string p = c.problem(); !p.empty())
        Log::error("physics: " + c.gameObject().path() + ": " + p + "; using its magnitude");
    if (d.layer != c.gameObject().layer())
        Log::error("physics: " + c.gameObject().path() + ": layer " +
                   std::to_string(c.gameObject().layer()) + " is outside 0..31; the collider uses " +
                   std::to_string(d.layer));
    ColliderId id = physics_->addCollider(body->id, d);
    if (id == kNoCollider) return;
    auto s = std::make_unique<Shape>();
    s->id = id;
    s->bodyKey = body->object;
    s->applied = d;
    s->stamp = c.transform().hierarchyStamp();
    shapes_[&c] = std::move(s);
    byId_[id] = &c;
    body->colliders.push_back(&c);
    c.physicsId_ = id;
}

void PhysicsModule::detach(Collider& c) {
    auto it = shapes_.find(&c);
    if (it == shapes_.end()) return;
    // Copied out first, because erasing the entry below frees the Shape that holds them.
    ColliderId id = it->second->id;
    const GameObject* key = it->second->bodyKey;
    physics_->removeCollider(id);  // its overlaps end in the next lists
    byId_.erase(id);
    shapes_.erase(it);
    c.physicsId_ = kNoCollider;
    if (auto b = bodies_.find(key); b != bodies_.end()) {
        std::erase(b->second->colliders, &c);
        destroyBodyIfEmpty(key);
    }
}

// A body with a Rigidbody stays even without colliders, since it can still move and fall;
// rigidbodyDisabled removes it.
void PhysicsModule::destroyBodyIfEmpty(const GameObject* key) {
    auto it = bodies_.find(key);
    if (it == bodies_.end() || it->second->rb || !it->second->colliders.empty()) return;
    physics_->destroyBody(it->second->id);
    bodies_.erase(it);
}

void PhysicsModule::colliderEnabled(Collider& c) { attach(c); }
void PhysicsModule::colliderDisabled(Collider& c) { detach(c); }

void PhysicsModule::colliderDestroyed(Collider& c) {
    // The collider is about to be freed: its exits go out now, while the
    // survivors can still be told who left.
    std::vector<TriggerEvent> triggers;
    std::vector<CollisionEvent> collisions;
    physics_->takeExitsOf(userOf(c), triggers, collisions);
    // A handler may destroy another collider and land here again, so the outer value is kept and
    // put back afterwards.
    const Collider* outer = freeing_;
    freeing_ = &c;
    deliver(triggers, collisions);
    freeing_ = outer;
}

// Gives the object a moving body and brings the colliders at or below it over. The colliders are
// detached first, the new body is registered next, and only then does attach run, because it looks
// the owner up in that registration.
void PhysicsModule::rigidbodyEnabled(Rigidbody& rb) {
    if (rb.physicsId_ != kNoBody) return;
    GameObject& o = rb.gameObject();
    // The extra Rigidbody keeps kNoBody as its id, so ownerOf skips it and no collider is attached
    // through it.
    if (auto it = bodies_.find(&o); it != bodies_.end() && it->second->rb) {
        Log::warning("physics: " + o.path() + " has more than one Rigidbody; only the first moves it");
        return;
    }
    // Gathered before any detach, since detaching erases from the map being walked. Colliders that
    // belong to a rigid body further down are taken too, but attach finds that nearer body again
    // and returns them to it.
    std::vector<Collider*> moving;
    for (auto& [c, s] : shapes_) {
        GameObject& co = c->gameObject();
        if (&co == &o || co.isChildOf(&o)) moving.push_back(const_cast<Collider*>(c));
    }
    for (Collider* c : moving) detach(*c);
    if (auto it = bodies_.find(&o); it != bodies_.end()) {
        // A static body left without colliders.
        physics_->destroyBody(it->second->id);
        bodies_.erase(it);
    }
    auto b = std::make_unique<Body>();
    BodyDesc d;
    d.type = rb.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    d.position = o.transform().position();
    d.rotation = o.transform().rotation();
    // Written as a negated comparison so that NaN is caught along with zero and negative masses.
    // The 1 is stored in the component as well, which keeps later comparisons in syncFields equal.
    if (!(rb.mass > 0) || !std::isfinite(rb.mass)) {
        Log::error("physics: " + o.path() + ": Rigidbody.mass " + std::to_string(rb.mass) +
                   " is not a positive number; using 1");
        rb.mass = 1;
    }
    d.mass = rb.mass;
    d.linearDamping = rb.drag;
    d.angularDamping = rb.angularDrag;
    d.useGravity = rb.useGravity;
    d.user = userOf(o);
    b->id = physics_->createBody(d);
    b->object = &o;
    b->rb = &rb;
    b->depth = depthOf(o);
    b->prevPos = b->curPos = d.position;
    b->prevRot = b->curRot = d.rotation;
    b->mass = rb.mass;
    b->drag = rb.drag;
    b->angularDrag = rb.angularDrag;
    b->gravity = rb.useGravity;
    b->kinematic = rb.isKinematic;
    b->stamp = rb.isKinematic ? o.transform().hierarchyStamp() : o.transform().stamp();
    rb.physicsId_ = b->id;
    // Parents first: writing a parent back moves its children.
    auto at = std::upper_bound(rigid_.begin(), rigid_.end(), b->depth,
                               [](int depth, const Body* other) { return depth < other->depth; });
    // rigid_ holds a plain pointer. It stays valid when the unique_ptr moves into the map below,
    // because the Body itself does not move.
    rigid_.insert(at, b.get());
    bodies_[&o] = std::move(b);
    for (Collider* c : moving) attach(*c);
}

void PhysicsModule::rigidbodyDisabled(Rigidbody& rb) {
    auto it = bodies_.find(&rb.gameObject());
    // Reached by a Rigidbody that never got the body, such as the second one on an object. The
    // body belongs to the other component and must stay.
    if (it == bodies_.end() || it->second->rb != &rb) {
        rb.physicsId_ = kNoBody;
        return;
    }
    // A copy, because each detach removes its collider from the body's own list.
    std::vector<Collider*> moving = it->second->colliders;
    for (Collider* c : moving) detach(*c);
    it = bodies_.find(&rb.gameObject());
    physics_->destroyBody(it->second->id);
    std::erase(rigid_, it->second.get());
    bodies_.erase(it);
    rb.physicsId_ = kNoBody;
    for (Collider* c : moving)
        if (c->isActiveAndEnabled()) attach(*c, &rb);
}

// Brings one body up to date before the step. Fields go first, because a change of isKinematic
// decides which branch below applies. An explicit move request wins over a changed transform.
void PhysicsModule::syncBody(Body& b) {
    Transform& t = b.object->transform();
    if (!b.rb) {
        std::uint64_t s = t.hierarchyStamp();
        if (s != b.stamp) {
            physics_->teleport(b.id, t.position(), t.rotation());
            b.stamp = s;
        }
        return;
    }
    syncFields(b);
    Rigidbody& rb = *b.rb;
    bool requested = rb.movePosition_ || rb.moveRotation_;
    if (requested) {
        // A request may set only one half; the other comes from the body's present pose. Moving
        // just the position therefore keeps the rotation.
        b.movePos = rb.movePosition_.value_or(physics_->position(b.id));
        b.moveRot = rb.moveRotation_.value_or(physics_->rotation(b.id));
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
    }
    if (b.kinematic) {
        if (requested) {
            physics_->setPose(b.id, b.movePos, b.moveRot);
            // The object is written only after the step, in writeBack, which also records the new
            // stamp. The flag carries the request that far.
            b.moved = true;
        } else if (std::uint64_t s = t.hierarchyStamp(); s != b.stamp) {
            // Game code following a path moves a little each step and pushes on
            // the way; a jump across the map (a respawn) is a teleport.
            Vec3 p = t.position();
            // A move of 0.1 since the last sync is passed on as motion, while one of 8 exceeds the
            // limit of 5 and becomes a teleport.
            if (distance(p, physics_->position(b.id)) > kTeleportDistance)
                physics_->teleport(b.id, p, t.rotation());
            else
                physics_->setPose(b.id, p, t.rotation());
            b.stamp = s;
        }
        return;
    }
    if (requested) {
        physics_->teleport(b.id, b.movePos, b.moveRot);
        writePose(t, b.movePos, b.moveRot);
        b.stamp = t.stamp();
        b.prevPos = b.curPos = b.movePos;
        b.prevRot = b.curRot = b.moveRot;
    } else if (std::uint64_t s = t.stamp(); s != b.stamp) {
        // Game code placed the object: the body jumps there, keeping its velocity.
        physics_->teleport(b.id, t.position(), t.rotation());
        b.stamp = s;
        b.prevPos = b.curPos = t.position();
        b.prevRot = b.curRot = t.rotation();
    }
}

void PhysicsModule::applyFields(Rigidbody& rb) {
    auto it = bodies_.find(&rb.gameObject());
    if (it != bodies_.end() && it->second->rb == &rb) syncFields(*it->second);
}

void PhysicsModule::syncFields(Body& b) {
    Rigidbody& rb = *b.rb;
    if (rb.isKinematic != b.kinematic) {
        physics_->setBodyType(b.id, rb.isKinematic ? BodyType::Kinematic : BodyType::Dynamic);
        b.kinematic = rb.isKinematic;
        // The two kinds of body record different kinds of stamp, so the old value means nothing
        // after the switch.
        b.stamp = 0;  // pick the object's pose up again
    }
    if (rb.mass != b.mass) {
        physics_->setMass(b.id, rb.mass);
        b.mass = rb.mass;
    }
    if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        physics_->setDamping(b.id, rb.drag, rb.angularDrag);
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
    }
    if (rb.useGravity != b.gravity) {
        physics_->setGravityEnabled(b.id, rb.useGravity);
        b.gravity = rb.useGravity;
    }
}

void PhysicsModule::syncCollider(Collider& c, Shape& s) {
    std::uint64_t stamp = c.transform().hierarchyStamp();
    if (stamp != s.stamp) {
        // Re-parented under another rigid body (or out from under one)?
        Rigidbody* owner = ownerOf(c, nullptr);
        // The key attach would choose today. If it differs from the recorded one, the collider has
        // to change bodies.
        const GameObject* key = owner ? &owner->gameObject() : &c.gameObject();
        if (key != s.bodyKey) {
            detach(c);
            attach(c);
            // detach has freed the Shape that s refers to, so nothing after it may touch s.
            return;
        }
        s.stamp = stamp;
    }
    auto b = bodies_.find(s.bodyKey);
    if (b == bodies_.end()) return;
    ColliderDesc d = describe(c, *b->second->object);
    if (!sameShape(d, s.applied)) {
        if (std::string p = c.problem(); !p.empty())
            Log::error("physics: " + c.gameObject().path() + ": " + p + "; using its magnitude");
        physics_->setColliderShape(s.id, d.shape, d.center, d.rotation);
    }
    if (d.trigger != s.applied.trigger) physics_->setColliderTrigger(s.id, d.trigger);
    if (d.layer != s.applied.layer) physics_->setColliderLayer(s.id, d.layer);
    if (!near(d.friction, s.applied.friction) || !near(d.restitution, s.applied.restitution))
        physics_->setColliderMaterial(s.id, d.friction, d.restitution);
    s.applied = d;
}

void PhysicsModule::writePose(Transform& t, Vec3 position, Quat rotation) {
    // The module's own write is no news to itself: the body's colliders sit still
    // relative to it. A change by game code since the last step stays listed.
    bool listed = changes_.listed(t);
    t.setPositionAndRotation(position, rotation);
    if (!listed) changes_.unlist(t);
}

// Marks everything that moves along with an object: static bodies and colliders on it and on all
// its descendants. Rigid bodies are left out because syncTransforms looks at them anyway. The
// dirty flags keep an object from being queued twice when both it and its parent are listed.
void PhysicsModule::markMoved(GameObject& o) {
    if (auto it = bodies_.find(&o); it != bodies_.end() && !it->second->rb && !it->second->dirty) {
        it->second->dirty = true;
        dirtyBodies_.push_back(it->second.get());
    }
    for (auto& c : o.components())
        if (auto* col = dynamic_cast<Collider*>(c.get())) markDirty(*col);
    for (GameObject* child : o.children()) markMoved(*child);
}

void PhysicsModule::markDirty(Collider& c) {
    if (c.physicsId_ == kNoCollider || c.physicsDirty_) return;
    c.physicsDirty_ = true;
    dirtyColliders_.push_back(&c);
}

void PhysicsModule::syncTransforms() {
    // Rigid bodies are few and are looked at every step (fields, requested moves,
    // kinematic ones following their objects). Static bodies and colliders only
    // when something above them moved, or a collider field or a layer was written.
    for (Body* b : rigid_) syncBody(*b);
    changes_.take(moved_);
    for (GameObject* o : moved_) markMoved(*o);
    // The counts are shared by all worlds, so a write anywhere makes every collider here be
    // compared once. They start at the highest value, which makes the first sync look at
    // everything.
    if (PhysicsFieldWrites::count != seenFieldWrites_ || GameObject::layerChanges() != seenLayerChanges_) {
        seenFieldWrites_ = PhysicsFieldWrites::count;
        seenLayerChanges_ = GameObject::layerChanges();
        for (auto& [c, s] : shapes_) markDirty(*const_cast<Collider*>(c));
    }
    // Bodies must be finished before colliders: re-attaching a collider can destroy an emptied
    // static body, and its pointer would then dangle in this list.
    for (Body* b : dirtyBodies_) {
        b->dirty = false;
        syncBody(*b);
    }
    dirtyBodies_.clear();
    // A re-parented collider moves to another body here, which may mark more.
    for (std::size_t i = 0; i < dirtyColliders_.size(); ++i) {
        Collider* c = dirtyColliders_[i];
        c->physicsDirty_ = false;
        auto it = shapes_.find(c);
        if (it != shapes_.end()) syncCollider(*c, *it->second);
    }
    dirtyColliders_.clear();
}

void PhysicsModule::writeBack() {
    for (Body* b : rigid_) {
        Transform& t = b->object->transform();
        // A kinematic body follows its object, so its pose is written back only when a move was
        // requested through the Rigidbody.
        if (b->kinematic) {
            if (b->moved) {
                writePose(t, b->movePos, b->moveRot);
                b->moved = false;
                b->stamp = t.hierarchyStamp();
            }
            continue;
        }
        b->prevPos = b->curPos;
        b->prevRot = b->curRot;
        b->curPos = physics_->position(b->id);
        b->curRot = physics_->rotation(b->id);
        writePose(t, b->curPos, b->curRot);
        b->stamp = t.stamp();
    }
}

// The order matters: the step needs current poses, and the handlers run last so that they see
// objects where this step left them.
void PhysicsModule::fixedStep(World&) {
    syncTransforms();
    physics_->step();
    writeBack();
    deliverEvents();
}

void PhysicsModule::update(World&) {
    float fixed = Time::fixedDeltaTime();
    // The share of a step that has passed since the last one: 0.005 s left over from a 0.02 s step
    // gives 0.25. Interpolation then shows the object a quarter of the way from the previous pose
    // to the current one.
    float alpha = fixed > 0 ? float(Time::state().fixedAccumulator / fixed) : 0;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Body* b : rigid_) {
        if (b->kinematic || b->rb->interpolation == RigidbodyInterpolation::None) continue;
        Transform& t = b->object->transform();
        if (t.stamp() != b->stamp) continue;  // moved by game code since the step
        if (b->rb->interpolation == RigidbodyInterpolation::Interpolate)
            writePose(t, lerp(b->prevPos, b->curPos, alpha), slerp(b->prevRot, b->curRot, alpha));
        else
            writePose(t, b->curPos + physics_->velocity(b->id) * (alpha * fixed), b->curRot);
        // Only the object is moved here, not the body. Without the new stamp the next sync would
        // take this smoothed pose for a move by game code and teleport the body to it.
        b->stamp = t.stamp();
    }
}

GameObject* PhysicsModule::receiver(ContactPhase phase, const ColliderRef& self, bool bodyEdge,
                                    GameObject*& bodyObject) const {
    // The collider's own object hears of each of its pairs; a rigid body's object
    // hears once per other collider, so a truck of several boxes enters a zone once.
    // Exits reach a collider that has left the world since; enters and stays only
    // one still in it under the same id.
    // A collider being freed takes its own object with it; only a body that stays
    // hears that it left.
    Collider* c = aliveCollider(self);
    GameObject* own = c && (phase == ContactPhase::Exit || c->physicsId_ == self.collider) ? &c->gameObject() : nullptr;
    if (c && c == freeing_) own = nullptr;
    bodyObject = nullptr;
    if (self.bodyType == BodyType::Static) return own;
    // The collider sits on the body's own object, which is then told through bodyObject and only
    // on a body edge; otherwise it would hear the same news twice.
    if (own && userOf(*own) == self.bodyUser) own = nullptr;
    if (bodyEdge) bodyObject = dynamic_cast<GameObject*>(handleOf(self.bodyUser).object());
    if (bodyObject && c && c == freeing_ && bodyObject->destroyPending()) bodyObject = nullptr;
    return own;
}

void PhysicsModule::deliverTrigger(ContactPhase phase, const ColliderRef& self, const ColliderRef& otherRef,
                                   bool bodyEdge) {
    Collider* other = aliveCollider(otherRef);
    if (!other) return;
    GameObject* bodyObject = nullptr;
    GameObject* own = receiver(phase, self, bodyEdge, bodyObject);
    // A handler may destroy the other collider. The remaining components are then skipped, as they
    // would be handed a dead reference.
    Handle<Collider> otherAlive(other);
    for (GameObject* o : {own, bodyObject}) {
        if (!o) continue;
        forEachComponent(*o, [&](Component& c) {
            if (!otherAlive) return;
            switch (phase) {
                case ContactPhase::Enter: c.onTriggerEnter(*other); break;
                case ContactPhase::Stay: c.onTriggerStay(*other); break;
                case ContactPhase::Exit: c.onTriggerExit(*other); break;
            }
        });
    }
}

void PhysicsModule::deliverCollision(const CollisionEvent& e, const ColliderRef& self, const ColliderRef& otherRef,
                                     bool bodyEdge, bool selfIsA) {
    Collider* other = aliveCollider(otherRef);
    if (!other) return;
    GameObject* bodyObject = nullptr;
    GameObject* own = receiver(e.phase, self, bodyEdge, bodyObject);
    if (!own && !bodyObject) return;
    Collision col;
    col.collider = other;
    // On an exit the other collider may already be detached. Its rigidbody is then null and
    // gameObject falls back to the collider's own object.
    col.rigidbody = rigidbodyOf(*other);
    col.gameObject = col.rigidbody ? &col.rigidbody->gameObject() : &other->gameObject();
    col.point = e.point;
    // The event is stored from the view of a, so side b gets the opposite: a normal of (0,1,0)
    // arrives there as (0,-1,0). The impulse is passed unchanged to both.
    col.normal = selfIsA ? e.normal : -e.normal;
    col.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    col.impulse = e.impulse;
    for (GameObject* o : {own, bodyObject}) {
        if (!o) continue;
        forEachComponent(*o, [&](Component& c) {
            // A Stay phase matches neither branch, so lasting contacts call no handler here.
            if (e.phase == ContactPhase::Enter) c.onCollisionEnter(col);
            else if (e.phase == ContactPhase::Exit) c.onCollisionExit(col);
        });
    }
}

// Each event goes out twice with the roles swapped, so both sides hear of it. Triggers all go
// before collisions.
void PhysicsModule::deliver(const std::vector<TriggerEvent>& triggers, const std::vector<CollisionEvent>& collisions) {
    for (const TriggerEvent& e : triggers) {
        deliverTrigger(e.phase, e.trigger, e.other, e.triggerBodyEdge);
        deliverTrigger(e.phase, e.other, e.trigger, e.otherBodyEdge);
    }
    for (const CollisionEvent& e : collisions) {
        deliverCollision(e, e.a, e.b, e.aBodyEdge, true);
        deliverCollision(e, e.b, e.a, e.bBodyEdge, false);
    }
}

void PhysicsModule::deliverEvents() {
    // Copies: handlers may change the world, and the lists with it.
    std::vector<TriggerEvent> triggers = physics_->triggerEvents();
    std::vector<CollisionEvent> collisions = physics_->collisionEvents();
    deliver(triggers, collisions);
}

}  // namespace eng
