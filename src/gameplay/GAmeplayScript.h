#pragma once
// The player truck's trigger rules: records which sensors, areas and run
// triggers the truck is in, and every frame of GamePlay turns them into
// objective events for the level manager.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class GAmeplayScript : public eng::Component {
public:
    static inline eng::Handle<GAmeplayScript> Instance;  // declared; nothing sets it
    bool mbFrontpark = false;
    bool mbBackpark = false;
    bool mbpicked = false;
    bool mbdroped = false;
    bool mbCheckpoint = false;
    bool mbStart = false;
    bool mbEnd = false;
    // Hold counters in tenths of a second.
    float mitimer = 0;
    float miCarpicktime = 0;
    float miCarDroptime = 0;
    eng::Handle<eng::GameObject> DeletingObjct;
    eng::Handle<eng::GameObject> DeletePArkingArea;
    eng::Handle<eng::GameObject> go_PassengerParent;
    eng::Handle<eng::GameObject> go_passenger;
    eng::Handle<eng::GameObject> go_CamaraParent;
    bool mbSignal = false;

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    void update() override;

    void AiCarCollision();
    void Signalfunction();

private:
    void passengerSteps(float dt);
    void parkingStep(float dt);
    void checkpointStep();
    static void startPassengerBehaviour(eng::GameObject* group);
    void signalLamp(eng::GameObject& trigger);
    static void deactivate(eng::GameObject* object);

};
