/*
 * Fills the help page with one of two fixed texts and shows it, until Close hides it again.
 */
#include "menu/Help.h"

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void Help::awake() {
    Obj = this;
    gameObject().setActive(true);
}

// The page is activated first, so it appears even with a text field unset; each missing field is
// logged separately and the other is still filled.
void Help::show(const char* title, const char* message) {
    gameObject().setActive(true);
    if (Tittel)
        Tittel->text = title;
    else
        eng::Log::error("Help on " + gameObject().path() + ": field Tittel is not set");
    if (HelpText)
        HelpText->text = message;
    else
        eng::Log::error("Help on " + gameObject().path() + ": field HelpText is not set");
}

void Help::ShowFuelStartHElp() { show("LOW FUEL", "Fillup your fuel tank \n to resume drive!"); }

void Help::ShowFuelEndHElp() { show("FULL TANK", "Fuel tank full! \n Resume journey now."); }

void Help::Close() {
    // Sets normal speed outright; a different scale in force before the page opened is not
    // restored.
    eng::Time::setTimeScale(1);
    gameObject().setActive(false);
}

ENG_COMPONENT(Help) {
    r.field("Tittel", &Help::Tittel)
        .field("HelpText", &Help::HelpText)
        .method("ShowFuelStartHElp", &Help::ShowFuelStartHElp)
        .method("ShowFuelEndHElp", &Help::ShowFuelEndHElp)
        .method("Close", &Help::Close);
}
