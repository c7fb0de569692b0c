// Steps a reference town scene through PhysicsWorld and the same scene built
// straight on Bullet, and prints microseconds per step for both.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TruckRig.h"

#include "SceneBench.h"
#include "Town.h"

using namespace eng;

namespace {

// Times the town built through PhysicsWorld. It adds to events without clearing it and returns the
// mean microseconds per timed step.
double ours(int steps, std::size_t& events) {
    PhysicsWorld w;
    // Each box gets a body of its own with a single collider, as in the plain Bullet scene.
    auto staticBox = [&](Vec3 pos, Vec3 size, bool trigger) {
        BodyDesc bd;
        bd.type = BodyType::Static;
        bd.position = pos;
        BodyId b = w.createBody(bd);
        ColliderDesc cd;
        cd.shape = Shape::box(size);
        cd.trigger = trigger;
        w.addCollider(b, cd);
    };
    // 400 m is what groundSize returns for town(), so the other runs have the same ground.
    staticBox({0, -0.5f, 0}, {400, 1, 400}, false);
    for (const Building& b : town()) staticBox(b.pos, b.size, false);
    for (int i = 0; i < kTriggers; ++i) staticBox(triggerPosition(i), {3, 3, 3}, true);
    TruckRigDesc td;
    td.position = {20, 0, 0};
    TruckRig truck(w, td);
    // The truck settles on its suspension for 25 steps before the cargo is loaded; none of this is
    // timed.
    for (int i = 0; i < 25; ++i) w.step();
    truck.loadCargo(8);
    std::vector<BodyId> cars;
    for (int c = 0; c < kCars; ++c) {
        BodyDesc bd;
        bd.type = BodyType::Kinematic;
        // carPosition has to write a yaw, but the car starts unrotated and gets its heading from
        // the first setPose in the loop.
        float yaw;
        bd.position = carPosition(c, 0, yaw);
        BodyId car = w.createBody(bd);
        ColliderDesc body;
        body.shape = Shape::box({1.8f, 1.4f, 4.2f});
        w.addCollider(car, body);
        ColliderDesc sensor;
        sensor.shape = Shape::box({1.6f, 1, 3});
        // The sensor is a second collider on the car's body, so one setPose moves both.
        sensor.center = {0, 0, 3.8f};
        sensor.trigger = true;
        w.addCollider(car, sensor);
        cars.push_back(car);
    }
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        // Time comes from the step index, not the wall clock, so a slow machine still drives the
        // same route.
        float t = float(i) * PhysicsWorld::kFixedStep;
        for (int c = 0; c < kCars; ++c) {
            float yaw;
            Vec3 p = carPosition(c, t, yaw);
            // Cars are placed before the step, so this step already sees their new poses.
            w.setPose(cars[size_t(c)], p, Quat::euler(0, yaw, 0));
        }
        Vehicle& v = truck.vehicle();
        // Throttle and brake follow the speed error: at 28 km/h throttle is 0.16, at 40 km/h it is
        // 0 and the brake 0.5.
        float err = 30 - v.speedKmh();
        v.setThrottle(std::clamp(err * 0.08f, 0.0f, 0.5f));
        v.setBrake(std::clamp(-err * 0.05f, 0.0f, 1.0f));
        float steer = 0;
        steerCircle(w.position(truck.body()), w.rotation(truck.body()) * Vec3::forward(), steer);
        v.setSteering(steer);
        w.step();
        // Read after each step, and counted inside the timed part.
        events += w.triggerEvents().size() + w.collisionEvents().size();
    }
    // The clock stops before the final position is read and printed.
    auto t1 = std::chrono::steady_clock::now();
    Vec3 end = w.position(truck.body());
    std::printf("  (PhysicsWorld truck ends %.1f m from the centre, at %.0f km/h)\n",
                std::sqrt(end.x * end.x + end.z * end.z), truck.vehicle().speedKmh());
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / steps;
}

// With lookAhead the cars also sweep the box the component run's PathMovers sweep,
// so the two runs ask Bullet for the same work.
double direct(int steps, std::size_t& touching, const std::vector<Building>& buildings, bool lookAhead = false,
              bool quiet = false) {
    // The world keeps pointers to the configuration, dispatcher, broadphase and solver, so they
    // are declared first and outlive it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity({0, -9.81f, 0});
    world.getSolverInfo().m_solverMode |=
        SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    // Bullet's default is 10 iterations; more cost time in each step, so this value affects the
    // ratio directly.
    world.getSolverInfo().m_numIterations = 15;
    // With false, Bullet refreshes the bounds of active objects only, so resting buildings don't
    // add work in each step.
    world.setForceUpdateAllAabbs(false);  // configured as PhysicsWorld is
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto box = [&](Vec3 size) {
        // btBoxShape takes half extents, so a 3 m zone is passed as 1.5.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        return shapes.back().get();
    };
    auto body = [&](btCollisionShape* s, float mass, Vec3 pos, int flags = 0) {
        btVector3 inertia(0, 0, 0);
        // Mass 0 means static or kinematic in Bullet, and such a body keeps zero inertia.
        if (mass > 0) s->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, s, inertia);
        ci.m_startWorldTransform.setOrigin({pos.x, pos.y, pos.z});
        auto rb = std::make_unique<btRigidBody>(ci);
        // Flags are added to the existing ones, since the constructor has already marked a
        // massless body as static.
        rb->setCollisionFlags(rb->getCollisionFlags() | flags);
        btRigidBody* raw = rb.get();
        world.addRigidBody(raw);
        objects.push_back(std::move(rb));
        return raw;
    };
    auto trigger = [&](btCollisionShape* s, Vec3 pos, bool moving = false) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(s);
        // Without contact response the trigger still produces overlaps but pushes nothing.
        o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                             (moving ? btCollisionObject::CF_KINEMATIC_OBJECT
                                     : btCollisionObject::CF_STATIC_OBJECT));
        // Static triggers sleep, as Bullet does with static bodies, so they
        // are not tested against the town every step.
        o->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), {pos.x, pos.y, pos.z}));
        // The SensorTrigger group is what lets the look-ahead sweep below leave triggers out.
        world.addCollisionObject(o.get(), btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::AllFilter);
        btCollisionObject* raw = o.get();
        objects.push_back(std::move(o));
        return raw;
    };
    float ground = groundSize(buildings);
    body(box({ground, 1, ground}), 0, {0, -0.5f, 0});
    for (const Building& b : buildings) body(box(b.size), 0, b.pos);
    for (int i = 0; i < kTriggers; ++i) trigger(box({3, 3, 3}), triggerPosition(i));

    auto compound = std::make_unique<btCompoundShape>();
    // Bullet takes a body's origin as its centre of mass, so the parts and wheels are shifted by
    // com. The bed at height 1.275 becomes 0.525 in the chassis frame.
    Vec3 com{0, 0.75f, 0.4f};
    auto part = [&](Vec3 size, Vec3 c) {
        btTransform t(btQuaternion::getIdentity(), btVector3(c.x - com.x, c.y - com.y, c.z - com.z));
        compound->addChildShape(t, box(size));
    };
    part({2.4f, 0.2f, 5}, {0, 1.275f, -1.2f});
    part({2.2f, 0.35f, 7.4f}, {0, 1.0f, 0});
    part({2.4f, 2.1f, 1.9f}, {0, 2.25f, 2.55f});
    // Adding com back here puts the truck's own origin at (20, 0, 0), as in the other runs.
    btRigidBody* chassis = body(compound.get(), 7500, {20 + com.x, com.y, com.z});
    chassis->setFriction(0.8f);
    // Keeps the chassis awake, so it can't fall asleep while it stands still during the settling
    // steps.
    chassis->setActivationState(DISABLE_DEACTIVATION);
    btDefaultVehicleRaycaster raycaster(&world);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = 32;
    tuning.m_suspensionCompression = 2.8f;
    tuning.m_suspensionDamping = 3.8f;
    tuning.m_frictionSlip = 1.3f;
    btRaycastVehicle vehicle(tuning, chassis, &raycaster);
    // The axis indices for right, up and forward: x, y and z.
    vehicle.setCoordinateSystem(0, 1, 2);
    // Wheel positions, radii and steering flags come from TruckRig, so both trucks stand on the
    // same wheels.
    for (const WheelDesc& wd : TruckRig::vehicleDesc().wheels) {
        btVector3 cp(wd.connection.x - com.x, wd.connection.y - com.y, wd.connection.z - com.z);
        vehicle.addWheel(cp, {0, -1, 0}, {-1, 0, 0}, 0.35f, wd.radius, tuning, wd.steered);
    }
    world.addAction(&vehicle);
    // Zero substeps makes Bullet take exactly one step of the time given, without collecting or
    // splitting it.
    for (int i = 0; i < 25; ++i) world.stepSimulation(0.02f, 0, 0.02f);
    for (int i = 0; i < 8; ++i) {
        // The bed's top is at 1.375 and a box's half height is 0.45, so 0.46 leaves a gap of 1 cm.
        btVector3 local((i % 2 == 0) ? -0.55f : 0.55f, 1.375f + 0.46f, -3.0f + float(i / 2) * 1.2f);
        btRigidBody* b = body(box({0.9f, 0.9f, 0.9f}), 120, {});
        // Cargo is placed through the settled chassis transform, so it follows any sag or tilt the
        // truck has by now.
        btTransform t = chassis->getWorldTransform();
        b->setWorldTransform(btTransform(t.getRotation(), t.getOrigin() + t.getBasis() * (local - btVector3(com.x, com.y, com.z))));
        b->setFriction(0.6f);
    }
    std::vector<btRigidBody*> cars;
    std::vector<btCollisionObject*> sensors;
    for (int c = 0; c < kCars; ++c) {
        float yaw;
        btRigidBody* car = body(box({1.8f, 1.4f, 4.2f}), 0, carPosition(c, 0, yaw),
                                btCollisionObject::CF_KINEMATIC_OBJECT);
        // A car moved by hand must stay active, or Bullet would stop updating its bounds once it
        // slept.
        car->setActivationState(DISABLE_DEACTIVATION);
        cars.push_back(car);
        // The sensor starts at the car's centre; the first pass of the loop moves it 3.8 m ahead.
        sensors.push_back(trigger(box({1.6f, 1, 3}), carPosition(c, 0, yaw), true));
    }
    // Half extents again: the swept box is 2.2 by 1.7 by 0.4 m, the size ScriptedCar passes.
    btBoxShape lookBox(btVector3(1.1f, 0.85f, 0.2f));
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) {
        float t = float(i) * 0.02f;
        for (int c = 0; c < kCars; ++c) {
            float yaw;
            Vec3 p = carPosition(c, t, yaw);
            btQuaternion q(btVector3(0, 1, 0), yaw * kDeg2Rad);
            btTransform t(q, {p.x, p.y, p.z});
            cars[size_t(c)]->setWorldTransform(t);
            // The offset is multiplied on the right, so it lies in the car's frame and turns with
            // it.
            sensors[size_t(c)]->setWorldTransform(t * btTransform(btQuaternion::getIdentity(), {0, 0, 3.8f}));
            if (lookAhead) {
                // The box a PathMover sweeps ahead of its car: 2.2 m wide, 0.3..2.0 m up.
                btVector3 fwd = t.getBasis() * btVector3(0, 0, 1);
                btTransform from(q, t.getOrigin() + btVector3(0, 1.15f, 0));
                btTransform to(q, from.getOrigin() + fwd * 14.2f);
                btCollisionWorld::ClosestConvexResultCallback sweep(from.getOrigin(), to.getOrigin());
                // The exclusive or clears the sensor bit from the full mask, the counterpart of
                // TriggerQuery::Ignore in the component run.
                sweep.m_collisionFilterMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
                world.convexSweepTest(&lookBox, from, to, sweep, 0);
                // Adds 1 for a hit, so with lookAhead the total mixes sweep hits with touching
                // manifolds.
                touching += sweep.hasHit();
            }
        }
        float kmh = float(vehicle.getCurrentSpeedKmHour());
        float err = 30 - kmh;
        float throttle = std::clamp(err * 0.08f, 0.0f, 0.5f);
        // Wheels 2 to 5 are driven, so the description must list at least six. Full throttle here
        // is 0.5, which gives 6000 per wheel.
        for (int wi = 2; wi < 6; ++wi) vehicle.applyEngineForce(throttle * 12000, wi);
        btTransform ct = chassis->getWorldTransform();
        Vec3 p{float(ct.getOrigin().x()), 0, float(ct.getOrigin().z())};
        // Column 2 of the basis is the chassis's forward axis; position and direction are
        // flattened because steerCircle works in the ground plane.
        btVector3 f = ct.getBasis().getColumn(2);
        float steer = 0;
        steerCircle(p, Vec3{float(f.x()), 0, float(f.z())}, steer);
        // Wheels 0 and 1 take the same angle, 0.5 rad at full steer.
        vehicle.setSteeringValue(steer * 0.5f, 0);
        vehicle.setSteeringValue(steer * 0.5f, 1);
        world.stepSimulation(0.02f, 0, 0.02f);
        // Manifolds can exist for pairs that are merely close, so those without contact points are
        // not counted.
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
            touching += dispatcher.getManifoldByIndexInternal(m)->getNumContacts() > 0;
    }
    auto t1 = std::chrono::steady_clock::now();
    btVector3 end = chassis->getWorldTransform().getOrigin();
    if (!quiet)
        std::printf("  (plain Bullet truck ends %.1f m from the centre, at %.0f km/h)\n",
                std::sqrt(float(end.x() * end.x() + end.z() * end.z())),
                float(vehicle.getCurrentSpeedKmHour()));
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / steps;
}

// Runs plain Bullet and the component scene on one town of the given size, with cars moving and
// sweeping alike, and prints the cost ratio. The 0 it returns serves main as an exit code.
int componentsRatio(int steps, int statics) {
    std::vector<Building> t = townOf(statics);
    std::size_t touching = 0, messages = 0;
    double bare = direct(steps, touching, t, true, true);
    double comp = sceneComponentsBench(steps, t, Cars::Scripted, messages, true);
    // The ratio prints as 0 if the bare run measured no time, instead of dividing by zero.
    std::printf("  components ratio at %4d static colliders: %5.2f  (%.1f us/frame components, "
                "%.1f us/step plain Bullet with the cars' look-ahead, %zu trigger messages)\n",
                statics, bare > 0 ? comp / bare : 0.0, comp, bare, messages);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int steps = argc > 1 ? std::atoi(argv[1]) : 3000;
    // atoi yields 0 for text that is not a number, so that and negative counts fall back to 3000;
    // the averages divide by steps.
    if (steps <= 0) steps = 3000;
    // A second argument runs only the components ratio at that many static colliders.
    const int only = argc > 2 ? std::atoi(argv[2]) : 0;
    if (only > 0) return componentsRatio(steps, only);
    // The runs add to these counters without clearing them, so they must start at zero.
    std::size_t events = 0, touching = 0, messages = 0;
    double a = ours(steps, events);
    // town() builds the same list at each call, so the runs can ask for it separately. The cars
    // make no look-ahead sweep here, as in the PhysicsWorld run.
    double b = direct(steps, touching, town());
    double s = sceneComponentsBench(steps, town(), Cars::PathMovers, messages);
    // The 1 added is the ground: 192 buildings, 5 pads and the ground make 198 boxes, with zones
    // listed separately.
    std::printf("physics_bench: %d steps, %zu static boxes, %d kinematic cars, %d triggers, truck + 8 cargo\n",
                steps, town().size() + 1, kCars, kTriggers);
    std::printf("  PhysicsWorld : %8.1f us/step  (%zu events)\n", a, events);
    std::printf("  plain Bullet : %8.1f us/step  (%zu touching manifolds)\n", b, touching);
    std::printf("  ratio        : %8.2f  (PhysicsWorld / plain Bullet)\n", b > 0 ? a / b : 0.0);
    std::printf("  components   : %8.1f us/frame (whole core frame with colliders, bodies, "
                "PathMover, VehicleController; %zu trigger messages)\n",
                s, messages);
    // The component layer against bare Bullet as the town grows, both moving and
    // querying alike: static colliders should add nothing to the component side.
    for (int statics : {200, 800, 1600}) componentsRatio(steps, statics);
    return 0;
}
