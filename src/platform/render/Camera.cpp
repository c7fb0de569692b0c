/*
 * Keeps enabled cameras in a shared list and turns their authored settings into matrices, rays and
 * screen positions. Enabling and disabling maintain the list that main() searches. The projections
 * and both directions of point conversion share the drawable size from AppServices, so picking and
 * drawing agree on the aspect ratio. toRenderCamera() copies the current state into a plain record
 * for the renderer.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/app/AppServices.h"
#include "platform/core/GameObject.h"

namespace eng {

ENG_ENUM(CameraClear, {"Sky", 0}, {"SolidColor", 1}, {"DepthOnly", 2}, {"Nothing", 3});

ENG_COMPONENT(Camera) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("viewportPosition", &Camera::viewportPosition)
        .field("viewportSize", &Camera::viewportSize)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("layerCullDistances", &Camera::layerCullDistances);
}

// Covers a camera destroyed while still enabled, since the list holds raw pointers; after
// onDisable() the slot is already kNone and this does nothing.
Camera::~Camera() { ActiveList<Camera>::remove(activeSlot_); }
void Camera::onEnable() { ActiveList<Camera>::add(this, activeSlot_); }
void Camera::onDisable() { ActiveList<Camera>::remove(activeSlot_); }

Vec2 Camera::screenSize() {
    AppServices::ScreenSize s = AppServices::instance().screenSize();
    // Both dimensions must be positive, otherwise the whole size is replaced, so callers can
    // divide by it.
    if (s.width <= 0 || s.height <= 0) return {1280, 720};
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Camera::aspect() const {
    Vec2 s = screenSize();
    float w = s.x * viewportSize.x, h = s.y * viewportSize.y;
    // The viewport's share of the screen counts: half the width of 1280 x 720 gives 640 / 720,
    // about 0.89. An empty viewport falls back to 16:9 to avoid dividing by zero.
    return (w > 0 && h > 0) ? w / h : 16.0f / 9.0f;
}

Mat4 Camera::viewMatrix() const { return Mat4::view(transform().position(), transform().rotation()); }

Mat4 Camera::projectionMatrix() const {
    // Keep broken authoring values drawable rather than producing NaNs.
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    float n = std::max(nearClip, 0.001f);
    // Far stays beyond the corrected near plane, so the depth range is never zero: 0 and 0 become
    // 0.001 and 0.011.
    float f = std::max(farClip, n + 0.01f);
    return Mat4::perspective(fov, aspect(), n, f);
}

RenderCamera Camera::toRenderCamera() const {
    RenderCamera c;
    c.view = viewMatrix();
    c.projection = projectionMatrix();
    c.position = transform().position();
    c.viewportX = viewportPosition.x;
    c.viewportY = viewportPosition.y;
    c.viewportW = viewportSize.x;
    c.viewportH = viewportSize.y;
    c.depth = depth;
    c.clear = clearFlags;
    c.background = backgroundColor;
    // The default of -1 becomes a mask with all 32 bits set, so no layer is excluded.
    c.cullingMask = static_cast<uint32_t>(cullingMask);
    // Entries beyond the renderer's table are dropped, missing ones keep the RenderCamera default,
    // and negatives become 0, meaning up to the far plane.
    for (size_t i = 0; i < layerCullDistances.size() && i < c.layerCullDistances.size(); ++i)
        c.layerCullDistances[i] = std::max(layerCullDistances[i], 0.0f);
    return c;
}

Ray Camera::viewportPointToRay(Vec2 v) const {
    // Undoes projection and view together, taking two clip-space depths, -1 and 1, back to world
    // space. The ray therefore starts on the near plane, not at the camera's position.
    Mat4 inv = (projectionMatrix() * viewMatrix()).inverse();
    float x = v.x * 2 - 1, y = v.y * 2 - 1;
    Vec3 nearPoint = inv.transformPoint({x, y, -1});
    Vec3 farPoint = inv.transformPoint({x, y, 1});
    return {nearPoint, (farPoint - nearPoint).normalized()};
}

Ray Camera::screenPointToRay(Vec2 pixel) const {
    Vec2 s = screenSize();
    float vw = s.x * viewportSize.x, vh = s.y * viewportSize.y;
    // Pixels are made relative to this camera's viewport: with x from 0.5 and width 0.5 on 1280
    // pixels, pixel 960 gives (960 - 640) / 640 = 0.5. A viewport without area uses its centre.
    Vec2 v{vw > 0 ? (pixel.x - s.x * viewportPosition.x) / vw : 0.5f,
           vh > 0 ? (pixel.y - s.y * viewportPosition.y) / vh : 0.5f};
    return viewportPointToRay(v);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 local = viewMatrix().transformPoint(world);
    Mat4 p = projectionMatrix();
    float cx = p.at(0, 0) * local.x + p.at(0, 1) * local.y + p.at(0, 2) * local.z + p.at(0, 3);
    float cy = p.at(1, 0) * local.x + p.at(1, 1) * local.y + p.at(1, 2) * local.z + p.at(1, 3);
    float cw = p.at(3, 0) * local.x + p.at(3, 1) * local.y + p.at(3, 2) * local.z + p.at(3, 3);
    // A point level with the camera has no finite projection; a tiny divisor keeps the result
    // finite. Check z before using x and y, since they are also filled in for points behind the
    // camera.
    if (std::fabs(cw) < 1e-9f) cw = 1e-9f;
    return {(cx / cw + 1) * 0.5f, (cy / cw + 1) * 0.5f, local.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Vec3 v = worldToViewportPoint(world);
    Vec2 s = screenSize();
    return {(viewportPosition.x + v.x * viewportSize.x) * s.x, (viewportPosition.y + v.y * viewportSize.y) * s.y, v.z};
}

Camera* Camera::main() {
    Camera* best = nullptr;
    bool bestTagged = false;
    for (Camera* c : all()) {
        bool tagged = c->gameObject().compareTag("MainCamera");
        // The tag outranks depth: a tagged camera at depth 5 beats an untagged one at 0. On a full
        // tie the earlier list entry stays, and that order can change when ActiveList fills a
        // removed slot with its last item.
        if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth < best->depth)) {
            best = c;
            bestTagged = tagged;
        }
    }
    return best;
}

}  // namespace eng
