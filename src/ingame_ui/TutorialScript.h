#pragma once
// The eight-step control tutorial: each "OK" moves the arrow to the next
// control; the last one hands back to the HUD.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class TutorialScript : public eng::Component {
public:
    std::vector<eng::Handle<eng::GameObject>> Arrows;  // 8, one per step
    eng::Handle<eng::Text> _Tutorialtext;

    static const std::array<std::string, 8> kStepTexts;

    void start() override;

    void ChangeTutorial();
    void Onbuttonclick(const std::string& _btnName);

    int32_t step() const { return count; }

private:
    void setArrow(int32_t index, bool active);

    int32_t count = 0;
};
