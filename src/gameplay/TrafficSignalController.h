#pragma once
// A signal at a crossing: cycles red and green with a fixed phase, or blinks
// yellow for ever. The stop line is active during red; AI cars stop at it.
#include <cstdint>

#include "gameplay/SignalType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class TrafficSignalController : public eng::Component {
public:
    // 1 red, 0 green; as authored, the phase before the first switch.
    int32_t Mypos = 0;
    SignalType eSignalTypeState;
    eng::Handle<eng::GameObject> _goRedLight;
    eng::Handle<eng::GameObject> _goYellowLight;
    eng::Handle<eng::GameObject> _goGreenLight;
    eng::Handle<eng::GameObject> _goCrossLIne;
    float miLightTimer = 5;

    void start() override;

    void LIghtningFunction();
    eng::Routine TrafficSingal(float mfTime);
    eng::Routine YellowLight();

    bool red() const { return Mypos == 1; }

private:
    static void setLamp(const eng::Handle<eng::GameObject>& lamp, bool on);
};
