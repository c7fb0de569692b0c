#pragma once
// A perspective camera at its object's transform, looking down the object's +z.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ActiveList.h"
#include "platform/render/RenderFrame.h"

namespace eng {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    ~Camera() override;
    void onEnable() override;
    void onDisable() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int32_t depth = 0;
    // Normalised viewport, origin at the bottom-left of the screen.
    Vec2 viewportPosition{0, 0};
    Vec2 viewportSize{1, 1};
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor = Color::rgb8(49, 77, 121);
    int32_t cullingMask = -1;  // bit per layer
    // Per layer; 0 (or missing) means up to the far plane.
    std::vector<float> layerCullDistances;

    // Screen points are pixels with the origin at the bottom-left, y up; the
    // screen is the drawable reported through AppServices.
    Ray screenPointToRay(Vec2 pixel) const;
    Ray viewportPointToRay(Vec2 viewport) const;
    // x, y in screen pixels (bottom-left origin); z is the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 worldToViewportPoint(Vec3 world) const;

    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    RenderCamera toRenderCamera() const;

    // The enabled camera tagged "MainCamera" (lowest depth first), else the
    // lowest-depth enabled camera; null when there is none.
    static Camera* main();
    static const std::vector<Camera*>& all() { return ActiveList<Camera>::all(); }
    // Drawable size in pixels, 1280 x 720 until a window has reported one.
    static Vec2 screenSize();

private:
    friend class ActiveList<Camera>;
    size_t activeSlot_ = ActiveList<Camera>::kNone;
};

}  // namespace eng
