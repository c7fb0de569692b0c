#pragma once
// The showroom's card for the truck on the stand: its name, whether it is
// owned, and four ratings as bar fills. The figures are scene data, one entry
// per truck, so the card follows whatever line-up the scene shows.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

class TruckCard : public eng::Component {
public:
    eng::Handle<eng::Text> NameText;
    eng::Handle<eng::Text> StateText;
    std::vector<eng::Handle<eng::UiImage>> Bars;  // speed, power, handling, economy
    std::vector<std::string> Names;
    std::vector<float> Speed;
    std::vector<float> Power;
    std::vector<float> Handling;
    std::vector<float> Economy;

    void onEnable() override;
    void update() override;

private:
    void show(int truck);
    int shown_ = -1;
    std::string state_;
};
