#pragma once
// Gives every child of a group its own copy of a collider template, all turned
// to one fixed world rotation, when the level starts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class collideraligner : public eng::Component {
public:
    eng::Handle<eng::GameObject> Colliderobj;
    eng::Handle<eng::GameObject> Parentobj;
    std::vector<eng::Handle<eng::GameObject>> _Allobjs;
    eng::Vec3 Rotationvalue{};

    void start() override;
};
