/*
 * Lets one finger, dragging in the middle half of the screen, turn this object, with the motion
 * fading out after release. update converts finger movement into xOffset and yOffset, shrinks
 * both, then adds them to the angles read back from the transform. start must run first, as it
 * sets the side limits from the screen width. The local position is eased towards targetPos in the
 * same pass.
 */
#include "cameras/CameraTouchMovementControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "cameras/LayerDistances.h"

void CameraTouchMovementControl::awake() {
    Instance = this;
    if (!gameObject().children().empty()) _cameraObj = gameObject().children().front();
    LayerDistances::apply({{13, 50}, {19, 50}, {28, 50}});
}

void CameraTouchMovementControl::start() {
    diffInMag = 0;
    if (eng::Camera* cam = eng::Camera::main()) fieldOfView = cam->fieldOfView;
    eulerAngle = transform().eulerAngles();
    const int w = eng::Input::screenWidth();
    // Integer division: a width of 1080 gives a band from 270 to 810.
    touchLeftLimit = float(w / 4);
    touchRightLimit = float(w - w / 4);
}

void CameraTouchMovementControl::update() {
    const auto& touches = eng::Input::touches();
    if (touches.size() == 1) {
        const eng::Touch& t = touches.front();
        const bool inBand = t.position.x > touchLeftLimit && t.position.x < touchRightLimit;
        if (!inBand) {
            // Leaving the band ends the drag; coming back with the same finger does not resume it,
            // since only a new touch sets the flag.
            isSingleTouchEnabled = false;
        } else if (t.phase == eng::TouchPhase::Began) {
            initialPos = t.position;
            isSingleTouchEnabled = true;
        } else if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) {
            isSingleTouchEnabled = false;
        } else if (isSingleTouchEnabled) {
            xDiff = t.position.x - initialPos.x;
            yDiff = t.position.y - initialPos.y;
            // Moves the reference each time, so the differences are steps since the last update,
            // not the whole drag.
            initialPos = t.position;
            // Replaces the offset rather than adding to it; a finger held still leaves the old
            // value to decay.
            if (std::fabs(xDiff) > 0.01f) xOffset = xDiff * response;
            if (std::fabs(yDiff) > 0.01f) yOffset = yDiff * response;
        }
    } else {
        // A second finger also ends the drag, and the one that remains must be lifted and put down
        // again.
        isSingleTouchEnabled = false;
        isMultiTouchEnabled = false;
        if (touches.size() == 2) {
            auto inside = [&](const eng::Touch& t) {
                return t.position.x > touchLeftLimit && t.position.x < touchRightLimit;
            };
            isMultiTouchEnabled = inside(touches[0]) && inside(touches[1]);
        }
    }
    // After 20 updates without movement about 36% of the turn speed is left, but only 12% of the
    // tilt speed.
    xOffset *= 0.95f;
    yOffset *= 0.9f;

    eulerAngle = transform().eulerAngles();
    // Angles read back in 0..360; a tilt just below the horizon would read as 350.
    float x = eulerAngle.x > 180 ? eulerAngle.x - 360 : eulerAngle.x;
    const float tilt = std::clamp(x - yOffset, yMinLimit, yMaxLimit);
    eulerAngle.y += xOffset;
    // Roll is forced to 0, so repeated turning cannot tip the view sideways.
    transform().setEulerAngles({tilt, eulerAngle.y, 0});

    const eng::Vec3 local = transform().localPosition();
    if (!(targetPos == local))
        transform().setLocalPosition(eng::lerp(local, targetPos, eng::Time::deltaTime() * f_PosLerpSpeed));
}

ENG_COMPONENT(CameraTouchMovementControl) {
    r.field("response", &CameraTouchMovementControl::response)
        .field("yMinLimit", &CameraTouchMovementControl::yMinLimit)
        .field("yMaxLimit", &CameraTouchMovementControl::yMaxLimit)
        .field("zoomMinimum", &CameraTouchMovementControl::zoomMinimum)
        .field("zoomMaximum", &CameraTouchMovementControl::zoomMaximum)
        .field("zoomResponse", &CameraTouchMovementControl::zoomResponse);
}
