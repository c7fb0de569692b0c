#pragma once
// The pop-ups the services hub opens over whatever is on screen (welcome
// gift, rate, share, menu advert). Their pages live with the menu's; the hub
// reaches them here, so it never depends on the pages that report to it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

enum class ePopUp : int32_t { WelcomeGift = 0, Rate = 1, Share = 2, MenuAd = 3 };

class ServicesPopUp : public eng::Component {
public:
    virtual void Open() = 0;
    // The menu-advert picture has arrived (or changed).
    virtual void SetMenuAdTexture() {}

    // The published pop-up of that kind; null when the scene has none.
    static ServicesPopUp* find(ePopUp kind);
    // Present and its object shown.
    static bool isShowing(ePopUp kind);

protected:
    // Called on creation by each pop-up.
    void publish(ePopUp kind);

private:
    static inline eng::Handle<ServicesPopUp> published_[4];
};
