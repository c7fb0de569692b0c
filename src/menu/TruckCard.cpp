/*
 * Shows the data of the truck chosen in the carousel. Each update compares the chosen index and
 * its saved lock state with what is on display, and refills the texts and bars only when one of
 * them differs. Nothing has to notify the card, so a purchase appears with its next update.
 */
#include "menu/TruckCard.h"

#include "menu/UpgradePage.h"
#include "platform/prefs/Preferences.h"
#include "state/PrefKeys.h"
#include "state/StoreManager.h"

namespace {

// A truck without a figure in the list gets an empty bar.
float entry(const std::vector<float>& v, int i) { return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : 0.0f; }

}  // namespace

// No real truck has index -1, so the next update redraws the card for it.
void TruckCard::onEnable() { shown_ = -1; }

void TruckCard::update() {
    const int truck = UpgradePage::CurrentTruck;
    const std::string state = truck >= 0 && truck < PrefKeys::BikeCount
                                  ? eng::Preferences::instance().getString(PrefKeys::bikeKey(truck))
                                  : std::string();
    if (truck != shown_ || state != state_) {
        // Stored before show, which reads state_ to choose between the owned text and the price.
        state_ = state;
        show(truck);
    }
}

void TruckCard::show(int truck) {
    shown_ = truck;
    if (NameText) NameText->text = truck >= 0 && truck < static_cast<int>(Names.size()) ? Names[truck] : "";
    if (StateText) {
        if (state_ == PrefKeys::BikeUnlocked)
            StateText->text = "OWNED";
        else if (truck >= 0 && truck < PrefKeys::BikeCount)
            StateText->text = "PRICE " + std::to_string(StoreManager::BikeCost[static_cast<size_t>(truck)]);
        else
            StateText->text = "";
    }
    const std::vector<float>* ratings[] = {&Speed, &Power, &Handling, &Economy};
    // Bars past the fourth stay untouched, and with fewer bars the last ratings are left out.
    for (size_t i = 0; i < Bars.size() && i < std::size(ratings); ++i)
        if (Bars[i]) Bars[i]->fillAmount = entry(*ratings[i], truck);
}

ENG_COMPONENT(TruckCard) {
    r.field("NameText", &TruckCard::NameText)
        .field("StateText", &TruckCard::StateText)
        .field("Bars", &TruckCard::Bars)
        .field("Names", &TruckCard::Names)
        .field("Speed", &TruckCard::Speed)
        .field("Power", &TruckCard::Power)
        .field("Handling", &TruckCard::Handling)
        .field("Economy", &TruckCard::Economy);
}
