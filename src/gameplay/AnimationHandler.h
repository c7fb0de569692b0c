#pragma once
// Plays a passenger figure's walk and idle animations through its animator.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {
class Animator;
}

class AnimationHandler : public eng::Component {
public:
    eng::Handle<eng::Animator> anim_Char;
    eng::Handle<AnimationHandler> Instance;  // the component itself; nothing reads it

    void awake() override;
    void start() override;

    void WalkToCar();
    void RandomIdle();

private:
    eng::Animator* animator();
};
