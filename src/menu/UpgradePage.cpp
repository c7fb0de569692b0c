#include "menu/UpgradePage.h"

ENG_COMPONENT(UpgradePage) { r.base<Page>(); }
