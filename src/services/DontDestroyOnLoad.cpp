#include "services/DontDestroyOnLoad.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void DontDestroyOnLoad::awake() { world().setDontDestroyOnLoad(&gameObject()); }

ENG_COMPONENT(DontDestroyOnLoad) {}
