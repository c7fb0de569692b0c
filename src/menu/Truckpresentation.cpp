/*
 * Moves through the trucks, keeps their lock states and sells them. incval is the index on
 * display; browsing changes it, copies it to UpgradePage::CurrentTruck and refreshes the button.
 * The lock states live in the preferences, and unlockBikes is a copy that CheckBikeStatus reloads
 * before CheckBikeLockStatus draws the button from it. A purchase takes the coins, saves the
 * unlock and then reloads that copy. The button's text carries state as well, since a click reads
 * it to tell playing from buying.
 */
#include "menu/Truckpresentation.h"

#include <algorithm>

#include "menu/Coinsshow.h"
#include "menu/UpgradePage.h"
#include "platform/app/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"
#include "state/StoreManager.h"
#include "state/WhenPresent.h"

namespace {
// Both written to the label and compared with it on a click, so the two uses must stay the same
// text.
const std::string kPlay = "PLAY";
}

std::string Truckpresentation::where() const { return "Truckpresentation on " + gameObject().path(); }

// Only the first ten trucks have a price and a lock key: 12 listed gives 10, 4 listed gives 4.
int Truckpresentation::truckCount() const { return std::min<int>(static_cast<int>(Trucks.size()), kMaxTrucks); }

// Gives null alike for a missing button, a button without children and a first child without a
// Text, so callers test a single pointer.
eng::Text* Truckpresentation::labelText() const {
    if (!PlayBtn || PlayBtn->children().empty()) return nullptr;
    return PlayBtn->children().front()->getComponent<eng::Text>();
}

std::string Truckpresentation::buyLabel() const {
    eng::Text* t = labelText();
    return t ? t->text : std::string();
}

void Truckpresentation::start() {
    Obj = this;
    if (Trucks.size() > static_cast<size_t>(kMaxTrucks))
        eng::Log::error(where() + ": Trucks lists " + std::to_string(Trucks.size()) + " trucks; only the first " +
                        std::to_string(kMaxTrucks) + " have a price and a lock key");
    if (!PlayBtn || !labelText())
        eng::Log::error(where() + ": PlayBtn needs a first child with a Text for the price; buying shows nothing");
    UpgradePage::CurrentTruck = 0;
    CheckBikeStatus();
}

void Truckpresentation::CheckBikeStatus() {
    eng::Preferences& prefs = eng::Preferences::instance();
    // The list is a scene field and may be short; padding it with locked entries makes the ten
    // indices below valid.
    unlockBikes.resize(kMaxTrucks, std::string(PrefKeys::BikeLocked));
    for (int i = 0; i < kMaxTrucks; ++i) {
        const std::string& key = StoreManager::BikeUnlock[static_cast<size_t>(i)];
        // A saved state wins over the list. A key not yet saved takes its value from the list,
        // whose defaults begin with "Unlock" for truck 0 and "Lock" for the rest.
        if (prefs.hasKey(key))
            unlockBikes[static_cast<size_t>(i)] = prefs.getString(key);
        else
            prefs.setString(key, unlockBikes[static_cast<size_t>(i)]);
    }
    CheckBikeLockStatus();
}

void Truckpresentation::CheckLockAndUnlock() { CheckBikeStatus(); }

void Truckpresentation::CheckBikeLockStatus() {
    if (incval < 0 || incval >= kMaxTrucks || !PlayBtn) return;
    const std::string& state = unlockBikes[static_cast<size_t>(incval)];
    eng::Text* label = labelText();
    if (state == PrefKeys::BikeUnlocked) {
        // The text is set although the button is hidden next, so a call to onplayBuyClick by name
        // takes the play branch instead of charging for an owned truck.
        if (label) label->text = kPlay;
        PlayBtn->setActive(false);
    } else if (state == PrefKeys::BikeLocked) {
        PlayBtn->setActive(true);
        if (label) label->text = "$ " + std::to_string(StoreManager::BikeCost[static_cast<size_t>(incval)]);
    }
}

void Truckpresentation::setBrowseButtons(bool clickable) {
    if (nextbtn) nextbtn->interactable = clickable;
    if (prevbtn) prevbtn->interactable = clickable;
}

void Truckpresentation::browse(Direction direction) {
    const int count = truckCount();
    if (count == 0) {
        eng::Log::error(where() + ": Trucks is empty; nothing to browse");
        return;
    }
    const bool next = direction == Direction::Next;
    ptruck = incval;
    // An incval past the end of the list hides nothing instead of reading outside it.
    if (eng::GameObject* shown = incval < count ? Trucks[static_cast<size_t>(incval)].get() : nullptr)
        shown->setActive(false);
    incval = next ? incval + 1 : incval - 1;
    // Wraps at both ends: with 4 trucks, next from 3 reaches 4 and becomes 0, while previous from
    // 0 reaches -1 and becomes 3.
    if (incval >= count) incval = 0;
    if (incval < 0) incval = count - 1;
    ntruck = incval;
    if (eng::GameObject* truck = Trucks[static_cast<size_t>(incval)].get()) {
        truck->setActive(true);
        // Drives in from the side it is browsed from.
        eng::Tween::moveFrom(truck, {{"x", next ? 20.0f : -20.0f}, {"time", 1.0f}, {"islocal", true}});
    } else {
        eng::Log::error(where() + ": Trucks[" + std::to_string(incval) + "] is empty");
    }
    // The browse buttons stay off for 1.2 or 1.0 seconds, at least as long as the one-second
    // slide, so another click does not cut into it. The call goes by name, so the string must
    // match the one registered below.
    invoke("downtruckup", next ? 1.2f : 1.0f);
    setBrowseButtons(false);
    // Copied only after the wrap, so readers such as TruckCard get a valid index.
    UpgradePage::CurrentTruck = incval;
    // Reloads the states and redraws the button for the new incval, so it has to come after the
    // index change.
    CheckBikeStatus();
}

void Truckpresentation::onNextClick() { browse(Direction::Next); }

void Truckpresentation::onPrevClick() { browse(Direction::Previous); }

void Truckpresentation::downtruckup() { setBrowseButtons(true); }

void Truckpresentation::onplayBuyClick() {
    if (buyLabel() == kPlay) {
        whenPresent(UpgradePage::Obj, "OnGoClick", [](UpgradePage& page) { page.OnGoClick(); });
        return;
    }
    if (incval < 0 || incval >= kMaxTrucks) return;
    const size_t truck = static_cast<size_t>(incval);
    // A refusal ends the purchase here, before the label, the saved lock state or the coin display
    // changes.
    if (!StoreManager::CHECK_AND_DEDUCTCOINS(StoreManager::BikeCost[truck])) return;
    if (eng::Text* label = labelText()) label->text = kPlay;
    // Has to be saved before the CheckBikeStatus call below, which reloads unlockBikes from the
    // preferences and would otherwise put the price back on the button.
    eng::Preferences::instance().setString(StoreManager::BikeUnlock[truck], PrefKeys::BikeUnlocked);
    if (PlayBtn) PlayBtn->setActive(false);
    if (Coinsshow::Obj) Coinsshow::Obj->UpdateMyCoins();
    eng::Log::info("---- truck " + std::to_string(incval) + " bought for " +
                   std::to_string(StoreManager::BikeCost[truck]) + " coins");
    CheckBikeStatus();
}

ENG_COMPONENT(Truckpresentation) {
    r.field("Trucks", &Truckpresentation::Trucks)
        .field("nextbtn", &Truckpresentation::nextbtn)
        .field("prevbtn", &Truckpresentation::prevbtn)
        .field("PlayBtn", &Truckpresentation::PlayBtn)
        .field("unlockBikes", &Truckpresentation::unlockBikes)
        .field("incval", &Truckpresentation::incval)
        .method("onNextClick", &Truckpresentation::onNextClick)
        .method("onPrevClick", &Truckpresentation::onPrevClick)
        .method("onplayBuyClick", &Truckpresentation::onplayBuyClick)
        .method("CheckBikeStatus", &Truckpresentation::CheckBikeStatus)
        .method("CheckBikeLockStatus", &Truckpresentation::CheckBikeLockStatus)
        .method("CheckLockAndUnlock", &Truckpresentation::CheckLockAndUnlock)
        .method("downtruckup", &Truckpresentation::downtruckup);
}
