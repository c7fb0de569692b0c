/*
 * Drives one figure's Animator through triggers. awake fills anim_Char from the own object when
 * the scene left it empty, and both animation calls go through animator(), which logs a warning
 * and skips the call when there is none.
 */
#include "gameplay/AnimationHandler.h"

#include <random>

#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"

void AnimationHandler::awake() {
    if (!anim_Char) anim_Char = getComponent<eng::Animator>();
}

void AnimationHandler::start() { Instance = this; }

eng::Animator* AnimationHandler::animator() {
    if (eng::Animator* a = anim_Char.get()) return a;
    eng::Log::warning("AnimationHandler on " + gameObject().path() + ": no Animator in anim_Char; the figure stands still");
    return nullptr;
}

void AnimationHandler::WalkToCar() {
    if (eng::Animator* a = animator()) a->setTrigger("WalkState");
}

void AnimationHandler::RandomIdle() {
    // Fixed seed: two runs of one route look the same.
    static std::mt19937 rng{20250611u};
    std::uniform_int_distribution<int> idle(0, 2);
    if (eng::Animator* a = animator()) {
        // The type, 0 to 2, is set before the trigger, so it is already in place when the animator
        // reacts to it.
        a->setInteger("IdleType", idle(rng));
        a->setTrigger("Idle");
    }
}

ENG_COMPONENT(AnimationHandler) {
    r.field("anim_Char", &AnimationHandler::anim_Char)
        .method("WalkToCar", &AnimationHandler::WalkToCar)
        .method("RandomIdle", &AnimationHandler::RandomIdle);
}
