/*
 * Holds the crane joint's animator off until RotateCrane asks for it. Tagged goods that touch the
 * trigger are fixed to the hook, and the animation is frozen again shortly afterwards.
 */
#include "crane/PickObject.h"

#include "platform/anim/Animator.h"
#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void PickObject::awake() { DisableCrane(); }

void PickObject::start() {
    Instance = this;
    Islifted = false;
}

void PickObject::onTriggerEnter(eng::Collider& other) {
    eng::GameObject& goods = other.gameObject();
    // The tag is read from the object holding the collider; its parents are not searched.
    if (!goods.compareTag("goods")) return;
    eng::Log::info(goods.tag() + ":===");
    auto* body = goods.getComponent<eng::Rigidbody>();
    if (!body) {
        eng::Log::error("PickObject on " + gameObject().path() + ": goods " + goods.path() +
                        " has no Rigidbody; not caught");
        return;
    }
    // Once kinematic, the body no longer falls under gravity and can travel with the hook as its
    // child.
    body->isKinematic = true;
    goods.setParent(&gameObject(), true);
    // The delay lets the joint go on lifting for 1.5 s after the catch.
    invoke("DisableCrane", 1.5f);
    eng::Log::info(goods.parent()->name() + ":===ParentName");
}

void PickObject::RotateCrane() {
    if (eng::Animator* joint = CraneJoint.get())
        joint->setEnabled(true);
    else
        eng::Log::error("PickObject on " + gameObject().path() + ": field CraneJoint is not set; no joint animation");
    eng::Log::info("RotateCrane...");
}

void PickObject::DisableCrane() {
    // A missing joint passes silently here, since awake calls this too; RotateCrane reports it.
    if (eng::Animator* joint = CraneJoint.get()) joint->setEnabled(false);
}

ENG_COMPONENT(PickObject) {
    r.field("CraneJoint", &PickObject::CraneJoint)
        .field("Islifted", &PickObject::Islifted)
        .method("RotateCrane", &PickObject::RotateCrane)
        .method("DisableCrane", &PickObject::DisableCrane);
}
