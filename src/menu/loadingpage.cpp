/*
 * Runs the base class awake first, then opens itself immediately.
 */
#include "menu/loadingpage.h"

void loadingpage::awake() {
    PageOf::awake();
    OpenPage();
}

ENG_COMPONENT(loadingpage) { r.base<Page>(); }
