/*
 * Registers three fields and keeps enabled instances in the shared ActiveList. Both disabling and
 * destruction remove by activeSlot_, so the list holds no pointer to a destroyed renderer.
 */
#include "platform/render/MeshRenderer.h"

namespace eng {

ENG_ENUM(MeshKind, {"Box", 0}, {"Cylinder", 1}, {"Sphere", 2}, {"Capsule", 3}, {"Plane", 4}, {"Wedge", 5},
         {"Quad", 6});

ENG_COMPONENT(MeshRenderer) {
    r.field("mesh", &MeshRenderer::mesh).field("color", &MeshRenderer::color).field("lit", &MeshRenderer::lit);
}

MeshRenderer::~MeshRenderer() { ActiveList<MeshRenderer>::remove(activeSlot_); }
void MeshRenderer::onEnable() { ActiveList<MeshRenderer>::add(this, activeSlot_); }
void MeshRenderer::onDisable() { ActiveList<MeshRenderer>::remove(activeSlot_); }

}  // namespace eng
