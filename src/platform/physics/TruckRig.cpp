/*
 * Assembles a drivable truck from one dynamic body, three boxes and a Vehicle, and can put loose
 * boxes on its bed. The constructor has a fixed order: body, colliders, centre of mass, then the
 * vehicle, whose wheels are placed relative to that centre. Cargo placement and the bed test both
 * work in the body frame, using the same bed constants as the bed's collider.
 */
#include "platform/physics/TruckRig.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace eng {

VehicleDesc TruckRig::vehicleDesc() {
    VehicleDesc d;
    const float y = 0.95f, x = 1.05f;
    // The front pair steers; the two rear pairs are driven and take the handbrake.
    d.wheels = {
        {{-x, y, 2.6f}, 0.52f, true, false, false},  {{x, y, 2.6f}, 0.52f, true, false, false},
        {{-x, y, -1.5f}, 0.52f, false, true, true},  {{x, y, -1.5f}, 0.52f, false, true, true},
        {{-x, y, -2.85f}, 0.52f, false, true, true}, {{x, y, -2.85f}, 0.52f, false, true, true},
    };
    return d;
}

TruckRig::TruckRig(PhysicsWorld& world, const TruckRigDesc& desc) : world_(world) {
    BodyDesc bd;
    bd.type = BodyType::Dynamic;
    bd.position = desc.position;
    bd.rotation = desc.rotation;
    bd.mass = desc.mass;
    bd.angularDamping = 0.1f;
    bd.linearDamping = 0.02f;
    bd.user = desc.user;
    body_ = world.createBody(bd);
    auto part = [&](Vec3 size, Vec3 center, float friction) {
        ColliderDesc cd;
        cd.shape = Shape::box(size);
        cd.center = center;
        cd.friction = friction;
        cd.layer = desc.layer;
        cd.user = desc.user;
        colliders_.push_back(world.addCollider(body_, cd));
    };
    // The slab is 0.2 thick and centred 0.1 below kBedTop, so its upper face lies exactly at
    // kBedTop, 1.375. Cargo placement and isOnBed() depend on that.
    part({2 * kBedHalfWidth, 0.2f, 2 * kBedHalfLength}, {0, kBedTop - 0.1f, kBedCenterZ},
         desc.bedFriction);
    // The frame spans y 0.825 to 1.175, ending where the underside of the bed begins.
    part({2.2f, 0.35f, 7.4f}, {0, 1.0f, 0}, desc.bedFriction);
    part({2.4f, 2.1f, 1.9f}, {0, 2.25f, 2.55f}, desc.bedFriction);
    // Heavy frame and engine sit low; the volume of the cab would put it too high.
    world.setCenterOfMass(body_, {0, 0.75f, 0.4f});
    vehicle_ = std::make_unique<Vehicle>(world, body_, vehicleDesc());
}

std::vector<BodyId> TruckRig::loadCargo(int count, float boxMass, float friction) {
    std::vector<BodyId> boxes;
    Vec3 pos = world_.position(body_);
    Quat rot = world_.rotation(body_);
    const float size = 0.9f;
    for (int i = 0; i < count && i < 8; ++i) {
        float lx = (i % 2 == 0) ? -0.55f : 0.55f;
        // Boxes go in pairs, with rows 1.2 apart at z -3.0, -1.8, -0.6 and 0.6. The last row's
        // front face is at 1.05, inside the bed's front edge at 1.3; a fifth row would overhang
        // it, hence the limit of 8.
        float lz = kBedCenterZ - 1.8f + float(i / 2) * 1.2f;
        // The extra 0.01 starts each box just clear of the bed instead of touching it.
        Vec3 local{lx, kBedTop + size * 0.5f + 0.01f, lz};
        BodyDesc bd;
        bd.type = BodyType::Dynamic;
        bd.mass = boxMass;
        bd.position = pos + rot * local;
        bd.rotation = rot;
        BodyId box = world_.createBody(bd);
        ColliderDesc cd;
        cd.shape = Shape::box({size, size, size});
        cd.friction = friction;
        world_.addCollider(box, cd);
        boxes.push_back(box);
    }
    return boxes;
}

bool TruckRig::isOnBed(Vec3 worldPoint) const {
    // Working in the body frame keeps the test right when the truck is turned or tilted. A 0.9 box
    // resting on the bed has its centre 0.45 above the surface, well under the 1.5 limit.
    Vec3 local = world_.rotation(body_).inverse() * (worldPoint - world_.position(body_));
    return std::fabs(local.x) < kBedHalfWidth && std::fabs(local.z - kBedCenterZ) < kBedHalfLength &&
           local.y > kBedTop && local.y < kBedTop + 1.5f;
}

}  // namespace eng
