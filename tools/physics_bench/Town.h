#pragma once
// The reference town both benchmarks build: a grid of buildings around a plaza,
// pads, trigger zones, AI cars on the streets and a truck circling the plaza.
#include <vector>

#include "platform/core/Math.h"

struct Building {
    eng::Vec3 pos, size;
};

constexpr int kCars = 10;
constexpr int kTriggers = 20;
constexpr int kPads = 5;
constexpr float kBlockPitch = 24;

// Buildings and pads only; the ground and the zones come on top.
std::vector<Building> town();                      // 14 x 14 blocks
std::vector<Building> townOf(int staticColliders);  // ground + buildings + pads + zones = staticColliders
float groundSize(const std::vector<Building>& town);
eng::Vec3 carPosition(int car, float t, float& yaw);
eng::Vec3 triggerPosition(int i);
void steerCircle(eng::Vec3 p, eng::Vec3 fwd, float& steer);
