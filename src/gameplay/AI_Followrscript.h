#pragma once
// On the player's truck in a tailing level: measures the gap to the car being
// followed and moves the HUD's distance needle. The needle sits in the middle at
// the ideal gap, at one end when touching the car, at the other at twice the gap.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class AI_Followrscript : public eng::Component {
public:
    eng::Handle<eng::GameObject> T_targetAI;
    float mfTotalDIstance = 0;
    float mfTotalAngle = 0;
    float TotalMoveArea = 0;
    float NeedleX = 0;
    eng::Handle<eng::GameObject> _goNeedleBar;
    eng::Handle<eng::GameObject> Needle;
    eng::Vec3 mvNeedlePOs;
    float mfMaxDistance = 30;
    float mfmydistace = 30;
    eng::Vec3 _mvTarget;
    bool mbwarning = false;

    void update() override;

    void InitializeItems();
    void FindDistacetoAI();
    void needleBarPositioning();
    void FindAngle();

    // The needle's travel as a fraction, -1 (touching) to 1 (twice the ideal gap or more).
    static float gapFraction(float distance, float idealDistance);
    // True where the pop-up opens: touching, or just short of twice the ideal gap.
    static bool outOfBand(float fraction);

private:
    float idealFor(float angle) const;
    bool initialised_ = false;
};
