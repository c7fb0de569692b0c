#pragma once
// Where the driving camera looks from: moves the camera pivot onto one of the
// camera points that ride with the truck (third person, cockpit, top, reverse,
// passenger entry), shows the mirror and cockpit overlay in the cockpit, and
// keeps the on-screen driving controls above that overlay.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "state/GameEnums.h"

namespace eng {
class VehicleController;
}

class CamaraSettings : public eng::Component {
public:
    eng::Handle<eng::GameObject> gPivot;
    eng::Handle<eng::GameObject> gParentCAm;
    eng::Handle<eng::UiImage> CockpitView;
    eng::Handle<eng::GameObject> gFPS;
    eng::Handle<eng::GameObject> gTPS;
    eng::Handle<eng::GameObject> gTopViewCamera;
    eng::Handle<eng::GameObject> gParkPos;
    eng::Handle<eng::GameObject> gReverce;
    eng::Handle<eng::Camera> MyCam;
    eng::Handle<eng::GameObject> go_Mirror;
    // The on-screen driving controls' canvas; the HUD's go_CarControls when it has one.
    eng::Handle<eng::GameObject> go_CarControls;
    static inline eng::Handle<CamaraSettings> Instance;

    void awake() override;
    void start() override;
    void lateUpdate() override;

    void CamaraPOsition();
    void ChangeCamaraFunction();
    void ChangeCameraAngle();
    void PAssengerEntryCamara();
    void ResetCAmarapos();
    void ReverseCamara();
    void Resetcamaraposfordirve();
    void Frontcam();

    eCAMARA_TYPE rememberedView() const { return _ePreviousCamarastate; }

private:
    void apply(eng::Handle<eng::GameObject>& point);
    void cockpitLook();
    void outsideLook(eng::Handle<eng::GameObject>& point);
    void setControlsOrder(int order);
    void setControlsShown(bool shown);
    eng::VehicleController* truck();

    eng::Vec3 Temppos;
    eCAMARA_TYPE _ePreviousCamarastate = eCAMARA_TYPE::None;
    eng::Handle<eng::VehicleController> mscript_Vehicleref;
    int camCount = 1;
    int lastGear_ = 0;
    bool inCockpit_ = true;
};
