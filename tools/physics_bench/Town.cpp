/*
 * Lays out the town shared by the benchmark runs and computes where things move in it. Positions
 * depend on indices and time alone, with no random numbers, so separate runs get the same scene.
 * The grid is centred on the origin with its middle four cells left free, and the ground, car
 * squares and truck circle are sized around that.
 */
#include "Town.h"

#include <algorithm>
#include <cmath>

using namespace eng;

namespace {

std::vector<Building> grid(int side, int buildings) {
    std::vector<Building> b;
    for (int i = 0; i < side && int(b.size()) < buildings; ++i)
        for (int j = 0; j < side && int(b.size()) < buildings; ++j) {
            // A plaza in the middle for the truck's circle.
            bool plaza = (i == side / 2 || i == side / 2 - 1) && (j == side / 2 || j == side / 2 - 1);
            if (plaza) continue;
            // Heights run from 6 to 22 m in steps of 4: i = 1, j = 0 gives 7 % 5 = 2, so 14 m.
            float h = 6 + float((i * 7 + j * 13) % 5) * 4;
            Vec3 size{14 + float((i + j) % 3) * 2, h, 14 + float((i * j) % 3) * 2};
            // Centres the grid on the origin; with side 14, cell 0 lies at -6.5 * 24 = -156. Half
            // the height as y stands the block on the ground.
            Vec3 pos{(float(i) - float(side) / 2 + 0.5f) * kBlockPitch, h / 2,
                     (float(j) - float(side) / 2 + 0.5f) * kBlockPitch};
            b.push_back({pos, size});
        }
    // Pads come on top of the building limit, and their number must match kPads.
    for (Vec3 p : {Vec3{0, 0.25f, 60}, Vec3{0, 0.25f, -60}, Vec3{60, 0.25f, 0}, Vec3{-60, 0.25f, 0},
                   Vec3{84, 0.25f, 84}})
        b.push_back({p, {4, 0.5f, 4}});
    return b;
}

}  // namespace

std::vector<Building> town() { return grid(14, 14 * 14); }

std::vector<Building> townOf(int staticColliders) {
    // For 200 colliders, the ground, 5 pads and 20 zones leave 174 buildings. Side 12 holds 140
    // after the plaza, so side 14 is chosen.
    int buildings = std::max(0, staticColliders - 1 - kPads - kTriggers);
    int side = 2;
    while (side * side - 4 < buildings) side += 2;  // even, so streets run through the origin
    return grid(side, buildings);
}

float groundSize(const std::vector<Building>& town) {
    // The ground is at least 400 m wide; 24 m beyond the outermost centres leaves a margin around
    // larger towns.
    float extent = 200;
    for (const Building& b : town) extent = std::max({extent, std::fabs(b.pos.x) + 24, std::fabs(b.pos.z) + 24});
    return 2 * extent;
}

// AI cars drive squares along the streets between blocks.
Vec3 carPosition(int car, float t, float& yaw) {
    float half = kBlockPitch * float(1 + car % 5);
    float speed = 8 + float(car % 3) * 2;
    float perimeter = 8 * half;
    // Distance along the square, with cars spread 37 m apart. Car 0 after 10 s has s = 80 on a 192
    // m lap: side 1, along 8, so x = 24, z = 8, yaw 0.
    float s = std::fmod(t * speed + float(car) * 37, perimeter);
    int side = int(s / (2 * half));
    float along = std::fmod(s, 2 * half) - half;
    Vec3 p;
    switch (side) {
        case 0: p = {along, 0.8f, -half}; yaw = 90; break;
        case 1: p = {half, 0.8f, along}; yaw = 0; break;
        case 2: p = {-along, 0.8f, half}; yaw = 270; break;
        default: p = {-half, 0.8f, -along}; yaw = 180; break;
    }
    // Cars 5 to 9 share squares with 0 to 4; the shift is along world x on all four sides.
    if (car >= 5) p.x += 3;  // second lane
    return p;
}

Vec3 triggerPosition(int i) {
    // Zones stand 18 degrees apart on a 36 m ring, so zone 5 is at x = 0, z = 36.
    float a = float(i) * 2 * kPi / kTriggers;
    return {std::cos(a) * 36, 1.5f, std::sin(a) * 36};
}

void steerCircle(Vec3 p, Vec3 fwd, float& steer) {
    const float radius = 20;
    // Aims at the point 8 m further along the 20 m circle, 0.4 rad ahead of the truck.
    float ang = std::atan2(p.z, p.x) + 8 / radius;
    Vec3 target{std::cos(ang) * radius, 0, std::sin(ang) * radius};
    Vec3 d = target - p;
    Vec3 right{fwd.z, 0, -fwd.x};
    float lx = dot(d, right), lz = dot(d, fwd);
    // The max avoids dividing by zero near the target. With lx = 1 and lz = 8 the angle is about
    // 0.147 rad, and dividing by 0.6 gives a steer of 0.24.
    steer = std::clamp(std::atan(2 * lx / std::max(1.0f, lx * lx + lz * lz) * 4.8f) / 0.6f, -1.0f,
                       1.0f);
}
