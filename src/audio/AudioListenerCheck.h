#pragma once
// Re-applies the in-memory sound switch whenever its object is shown.
#include "platform/core/Component.h"

class AudioListenerCheck : public eng::Component {
public:
    void onEnable() override;
};
