/*
 * Keeps one handle for each pop-up kind, indexed by the enum number; publishing a kind again
 * replaces its earlier handle.
 */
#include "services/ServicesPopUp.h"

#include "platform/core/GameObject.h"

ServicesPopUp* ServicesPopUp::find(ePopUp kind) { return published_[static_cast<int32_t>(kind)].get(); }

bool ServicesPopUp::isShowing(ePopUp kind) {
    ServicesPopUp* p = find(kind);
    return p && p->gameObject().activeSelf();
}

void ServicesPopUp::publish(ePopUp kind) { published_[static_cast<int32_t>(kind)] = eng::Handle<ServicesPopUp>(this); }
