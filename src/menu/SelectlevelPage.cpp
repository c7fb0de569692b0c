#include "menu/SelectlevelPage.h"

ENG_COMPONENT(SelectlevelPage) { r.base<Page>(); }
