/*
 * Reports the tutorial close as skipped and always answers false.
 */
#include "menu/ServicesLinks.h"

#include "state/WhenPresent.h"

bool ServicesLinks::closeTutorial() {
    WhenPresent::skipped("UI_handlerScript", "CloseTutorial");
    return false;
}
