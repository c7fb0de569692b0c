#pragma once
// Blinks a guiding arrow: off and on in turns of Delay seconds, for ever.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

class ArrowMArk : public eng::Component {
public:
    eng::Handle<eng::GameObject> go_arrow;
    float Delay = 0;

    void start() override;

private:
    eng::Routine blink();
};
