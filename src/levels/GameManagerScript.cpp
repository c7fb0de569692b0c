/*
 * Sets the shared game state to GamePlay on awake and publishes Instance at start.
 */
#include "levels/GameManagerScript.h"

#include "state/StaticVAriables.h"

void GameManagerScript::awake() { StaticVAriables::mGameState = eGAME_STATE::GamePlay; }

void GameManagerScript::start() { Instance = this; }

ENG_COMPONENT(GameManagerScript) { r.method("StartGame", &GameManagerScript::StartGame); }
