/*
 * Keeps one unowned pointer to the chosen backend; while it is null, active() returns the local
 * instance.
 */
#include "platform/gameservices/GameServices.h"

#include "platform/gameservices/LocalGameServices.h"

namespace eng {

namespace {
GameServices* current = nullptr;
}

GameServices& GameServices::active() { return current ? *current : LocalGameServices::instance(); }

void GameServices::setActive(GameServices* backend) { current = backend; }

}  // namespace eng
