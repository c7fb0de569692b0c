#pragma once
// The fuel help page: "low fuel" near a station on the first level, and "full
// tank" after the first refuel there. The page switcher stops time before
// showing it; Close lets time run again.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {
class Text;
}

class Help : public eng::Component {
public:
    eng::Handle<eng::Text> Tittel;
    eng::Handle<eng::Text> HelpText;
    static inline eng::Handle<Help> Obj;

    void awake() override;

    void ShowFuelStartHElp();
    void ShowFuelEndHElp();
    void Close();

private:
    void show(const char* title, const char* message);
};
