#pragma once
// What onCollisionEnter/Exit receive: the other side of the contact, seen
// from the component's own side.
#include "platform/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its rigid body, if it has one
    GameObject* gameObject = nullptr;  // the other rigid body's object, else the collider's
    // Enter only. The normal points from the other side towards this one;
    // the velocity is this side's relative to the other at the contact.
    Vec3 point, normal, relativeVelocity;
    float impulse = 0;
};

}  // namespace eng
