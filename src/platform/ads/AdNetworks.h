#pragma once
// The three advert networks of the desktop build, each reading its own
// inventory from the configuration host. A module, so that their downloads
// are advanced and their events delivered on the main thread every frame.
#include "platform/ads/EventAdNetwork.h"
#include "platform/ads/HouseAdScreen.h"
#include "platform/ads/ObjectAdNetwork.h"
#include "platform/ads/ResultAdNetwork.h"
#include "platform/core/Module.h"
#include "platform/input/BackKey.h"

namespace eng {

class AdNetworks : public Module {
public:
    static constexpr const char* kNetwork1Path = "/houseads/network1.xml";
    static constexpr const char* kNetwork2Path = "/houseads/network2.xml";
    static constexpr const char* kNetwork3Path = "/houseads/network3.xml";

    EventAdNetwork network1{kNetwork1Path};
    ObjectAdNetwork network2{kNetwork2Path};
    ResultAdNetwork network3{kNetwork3Path};

    bool loading() const { return network1.loading() || network2.loading() || network3.loading(); }

    // The back key belongs to an advert on screen, as it would to a network's own
    // page: it closes the advert, before any component of the game sees the key.
    void frameBegin(World&) override {
        if (HouseAdScreen* ad = HouseAdScreen::current(); ad && BackKey::pressed()) {
            BackKey::consume();
            ad->OnCloseClick();
        }
    }

    void update(World& world) override {
        network1.poll(world);
        network2.poll(world);
        network3.poll(world);
    }
};

}  // namespace eng
