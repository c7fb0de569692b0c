/*
 * Stores placement relative to the parent and derives world values by walking up the parent chain
 * on each request, with nothing cached. World setters convert into the parent's space first, and
 * every setter ends in touch(), which renews the stamp and reports the object to the
 * TransformChanges readers.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/TransformChanges.h"

namespace eng {

namespace {
// One counter serves all transforms, so stamps compare across objects and the larger one is the
// later change.
uint64_t gStampCounter = 0;
}

void Transform::touch() {
    stamp_ = ++gStampCounter;
    // Skips the call when every current reader already has this transform listed, which keeps
    // repeated moves cheap.
    if (listedBy_ != TransformChanges::readerMask_) TransformChanges::note(*this);
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    touch();
}
void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    touch();
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->localToWorld().transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 p) {
    Transform* par = parent();
    // Undoes the whole parent matrix, scale included, so position() gives p back as long as that
    // matrix can be inverted.
    localPosition_ = par ? par->worldToLocal().transformPoint(p) : p;
    touch();
}

void Transform::setRotation(Quat q) {
    Transform* par = parent();
    localRotation_ = (par ? par->rotation().inverse() * q : q).normalized();
    touch();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

void Transform::translate(Vec3 delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat r = Quat::euler(eulerDeg);
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 dir = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (dir.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, up));
}

Mat4 Transform::localToWorld() const {
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    return p ? p->localToWorld() * local : local;
}

uint64_t Transform::hierarchyStamp() const {
    uint64_t s = stamp_;
    // The highest stamp on the way up wins: own 5, parent 9, grandparent 2 gives 9.
    for (Transform* p = parent(); p; p = p->parent()) s = std::max(s, p->stamp_);
    return s;
}

}  // namespace eng
