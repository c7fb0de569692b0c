#include "menu/loadingpage.h"

#include "platform/core/GameObject.h"

void loadingpage::awake() {
    Obj = this;
    OpenPage();
}

void loadingpage::OpenPage() { gameObject().setActive(true); }

void loadingpage::ClosePage() { gameObject().setActive(false); }

ENG_COMPONENT(loadingpage) {
    r.method("OpenPage", &loadingpage::OpenPage).method("ClosePage", &loadingpage::ClosePage);
}
