#pragma once
// A passenger group of a pick-up-and-drop level: the figure walks from its stand to
// the truck's boarding point at the pick-up and from there to the drop point at the
// drop, with the passenger-entry view around it. The state of the passenger being
// carried is one static shared by the whole game.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "state/GameEnums.h"

class AnimationHandler;

class PassengerScript : public eng::Component {
public:
    eng::Handle<eng::GameObject> PickPoint;
    eng::Handle<eng::GameObject> PickArea;
    eng::Handle<eng::GameObject> DropArea;
    eng::Handle<eng::GameObject> DropPOint;
    eng::Handle<eng::GameObject> _goPassenger;
    eng::Handle<eng::GameObject> _goGetpoint;
    // Not reset between levels: a passenger still on board stays Oncar into the next level.
    static inline ePassengerState mPassengerstate = ePassengerState::None;
    eng::Handle<eng::GameObject> _goCamarParent;

    void start() override;

    void PassengerBehaviuor();
    void OnCompleteWalk();
    void OnCompleteidle();
    void CheckPaasengerState();

private:
    void walkTo(eng::Vec3 target);
    void cameraCall(const char* method);
    AnimationHandler* figureAnimation() const;

    bool dropWalk_ = false;  // the walk under way is the one away from the truck
};
