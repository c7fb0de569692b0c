#pragma once
// The developer scenes for checking the services by hand: "MenuSample" with
// the game-services buttons, and "PushController", which posts the current
// reminder text to arrive a few seconds later.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

class ServicesSamplePage : public eng::Component {
public:
    // The level scene the sample's play button opens, with the level chosen at start.
    std::string PlayScene = "theme_01";

    void start() override;
    void OnPushClick();
    void OnAdsClick();
    void OnPlayClick();
};

class PushTestPage : public eng::Component {
public:
    static constexpr std::string_view kSampleScene = "MenuSample";
    static constexpr std::string_view kPushScene = "PushController";
    static constexpr std::string_view kAdsScene = "AdsCheck";

    int32_t SecondsToArrive = 30;

    void OnSendClick();
    void OnBackClick();
};
