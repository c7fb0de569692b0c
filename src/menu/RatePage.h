#pragma once
// Asks the player to rate the game: four stars or more lead to the store
// page (and pay the configured coins), fewer to a thank-you.
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"
#include "services/ServicesPopUp.h"

class RatePage : public ServicesPopUp {
public:
    using RateSuccessCheck = std::function<void()>;
    static constexpr int32_t kRateFromStars = 4;
    static constexpr float kPayDelay = 2;

    static inline eng::Handle<RatePage> instance;
    eng::Handle<eng::GameObject> PopUp;
    std::vector<eng::Handle<eng::GameObject>> FillStars;
    eng::Handle<eng::GameObject> RateBtn;
    eng::Handle<eng::GameObject> ThankYouBtn;
    eng::Handle<eng::Text> Desc;

    // Raised after the player rated or thanked.
    static int subscribe(RateSuccessCheck handler);
    static void unsubscribe(int id);

    void awake() override;
    void Open() override;
    void StarClick(int32_t StarCount);
    void RateClick();
    void ThankYouClick();
    void Close();

private:
    static void raise();
    static inline std::vector<std::pair<int, RateSuccessCheck>> RateSuccessCallBack;
    static inline int nextId_ = 1;
};
