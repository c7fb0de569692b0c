/*
 * Writes the wallet balance into a text, both from update and on request through UpdateMyCoins,
 * which start registers as the coin display callback.
 */
#include "menu/Coinsshow.h"

#include <string>

#include "platform/core/GameObject.h"
#include "services/CallbacksController.h"
#include "state/StoreManager.h"

void Coinsshow::start() {
    Obj = this;
    // The callback captures a handle instead of this, so calling it after the display is gone does
    // nothing.
    eng::Handle<Coinsshow> self(this);
    CallbacksController::coinDisplay = {eng::Handle<eng::Component>(this), [self] {
                                            if (Coinsshow* c = self.get()) c->UpdateMyCoins();
                                        }};
    UpdateMyCoins();
}

void Coinsshow::update() {
    if (DispCoins) DispCoins->text = std::to_string(StoreManager::GET_COINS());
}

void Coinsshow::UpdateMyCoins() {
    eng::Text* target = DispCoins ? DispCoins.get() : getComponent<eng::Text>();
    if (target) target->text = std::to_string(StoreManager::GET_COINS());
}

ENG_COMPONENT(Coinsshow) {
    r.field("DispCoins", &Coinsshow::DispCoins).method("UpdateMyCoins", &Coinsshow::UpdateMyCoins);
}
