#pragma once
// Looking round the truck by dragging one finger across the middle half of the
// screen; the outer quarters belong to the driving controls. The turn coasts to
// a stop after the finger lifts.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "state/GameEnums.h"

class CameraTouchMovementControl : public eng::Component {
public:
    static inline eng::Handle<CameraTouchMovementControl> Instance;

    float response = 0.1f;  // degrees per pixel
    float yMinLimit = 10, yMaxLimit = 80;
    float zoomMinimum = 25, zoomMaximum = 75, zoomResponse = 0.1f;
    eCAMERA_MODE mCameraMode = eCAMERA_MODE::FreeHand;

    void awake() override;
    void start() override;
    void update() override;

    float turnOffset() const { return xOffset; }
    float tiltOffset() const { return yOffset; }
    bool dragging() const { return isSingleTouchEnabled; }
    float leftLimit() const { return touchLeftLimit; }
    float rightLimit() const { return touchRightLimit; }

private:
    bool isSingleTouchEnabled = false;
    bool isMultiTouchEnabled = false;
    eng::Vec2 initialPos;
    float xDiff = 0, yDiff = 0;
    float xOffset = 0, yOffset = 0;
    eng::Vec3 eulerAngle;
    float fieldOfView = 60;
    [[maybe_unused]] float zoomOffset = 0;  // kept with its siblings; nothing reads it
    float diffInMag = 0;
    float touchRightLimit = 0, touchLeftLimit = 0;
    eng::Handle<eng::GameObject> _cameraObj;
    eng::Vec3 targetPos;
    float f_PosLerpSpeed = 2;
};
