#pragma once
// The reference truck: a 7.5 t six-wheeler whose body is a compound of
// frame, cab and load bed, with an open bed for loose cargo.
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Vehicle.h"

namespace eng {

class PhysicsWorld;

struct TruckRigDesc {
    Vec3 position;  // ground point under the middle of the truck
    Quat rotation;
    float mass = 7500;
    float bedFriction = 0.8f;
    int layer = 0;
    std::uint64_t user = 0;
};

class TruckRig {
public:
    TruckRig(PhysicsWorld& world, const TruckRigDesc& desc = {});

    BodyId body() const { return body_; }
    Vehicle& vehicle() { return *vehicle_; }
    const std::vector<ColliderId>& colliders() const { return colliders_; }

    // Load bed top surface, body frame.
    static constexpr float kBedTop = 1.375f;
    static constexpr float kBedHalfWidth = 1.2f;
    static constexpr float kBedCenterZ = -1.2f;
    static constexpr float kBedHalfLength = 2.5f;

    static VehicleDesc vehicleDesc();
    // Spawns `count` loose boxes in rows on the bed (up to 8).
    std::vector<BodyId> loadCargo(int count, float boxMass = 120, float friction = 0.6f);
    // True if the body's position is above the bed footprint, near its surface.
    bool isOnBed(Vec3 worldPoint) const;

private:
    PhysicsWorld& world_;
    BodyId body_ = kNoBody;
    std::vector<ColliderId> colliders_;
    std::unique_ptr<Vehicle> vehicle_;
};

}  // namespace eng
