#pragma once
// The intro camera of a level: rests at the level's start point, plays the
// intro animation and starts the crane, then hands over to the driving camera
// once the cargo is on the truck.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class StartCam : public eng::Component {
public:
    eng::Handle<eng::GameObject> MainCam;
    eng::Handle<eng::GameObject> Crane;
    eng::Handle<eng::GameObject> CamPosi;
    static inline eng::Handle<StartCam> Obj;
    // Entry L - 1 belongs to level L.
    std::vector<eng::Handle<eng::GameObject>> StartCamPosi;
    static inline bool showInfoOnce = false;
    // Raised as the intro ends, once the driving camera is on; the level run
    // answers by starting its timer.
    static inline std::function<void()> introEnded;

    void awake() override;
    void start() override;

    void MoveCam();
    void ActivateMainCam();
    // Reached by name one second after MoveCam.
    void StartCrane();

    // The animator trigger of a level's intro; empty for levels without one.
    static std::string animationTriggerFor(int level);

private:
    bool moving_ = false;
};
