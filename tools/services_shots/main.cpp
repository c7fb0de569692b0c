// Screenshots of every services page and pop-up, as a player sees them over the
// menu: services_shots OUTDIR [game flags], for example
//   xvfb-run -a build/tools/services_shots/services_shots shots --scene MenuSample
// Each pop-up is opened through its own operation, given time for its entrance,
// saved as OUTDIR/<name>.png and closed again.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "menu/MenuAdPage.h"
#include "menu/RatePage.h"
#include "menu/SharePage.h"
#include "menu/WelcomeGiftPage.h"
#include "platform/ads/HouseAdScreen.h"
#include "platform/app/AppServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Image.h"
#include "platform/render/Pictures.h"
#include "platform/render/RenderModule.h"
#include "platform/runtime/GameRunner.h"
#include "platform/ui/Notices.h"
#include "services/AdManager.h"
#include "services/CallbacksController.h"
#include "services/CoinsAddedPopUp.h"
#include "services/LCMoreGames.h"

namespace {

// A stand-in advert picture: a sunset over a road, drawn in code.
std::string poster(int w, int h) {
    // Four bytes per pixel, red, green, blue and alpha, row by row from the top. The size is
    // widened before multiplying so that the product is not computed in int.
    eng::Image img;
    img.width = w;
    img.height = h;
    img.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
            // Runs from 0 at the top to just under 1 at the bottom and blends the sky: halfway
            // down, the colour is 175, 120, 125.
            const float t = static_cast<float>(y) / h;
            // The road starts at 62% of the height and widens by 1.6 pixels to each side per row.
            // For a height of 720 the horizon is at 446.4, so row 546 reaches about 159 pixels
            // from the centre.
            const bool road = y > h * 0.62f && std::abs(x - w / 2) < (y - h * 0.62f) * 1.6f;
            const bool stripe = road && std::abs(x - w / 2) < 4 && (y / 12) % 2 == 0;
            // Stripe pixels are road pixels too, so the stripe has to be tested first.
            p[0] = static_cast<uint8_t>(stripe ? 250 : road ? 60 : 250 - 150 * t);
            p[1] = static_cast<uint8_t>(stripe ? 210 : road ? 62 : 150 - 60 * t);
            p[2] = static_cast<uint8_t>(stripe ? 60 : road ? 70 : 80 + 90 * t);
            p[3] = 255;
        }
    // The returned string is how the adverts below refer to the picture; the pixels are moved, so
    // img is not used again.
    return eng::Pictures::add(std::move(img));
}

// One picture to take. The frame hook calls open, waits the given number of frames, saves, and
// then calls close.
struct Shot {
    std::string name;
    std::function<void()> open;
    std::function<void()> close;
    int frames = 200;  // entrances and close buttons take up to 3.4 s
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [game flags]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    std::vector<const char*> args{argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    // args stores only a pointer to this text, so the string must stay alive and unchanged until
    // the runner returns.
    const std::string last = (out / "last.png").string();
    args.push_back("--screenshot");
    args.push_back(last.c_str());

    auto popUp = [](ePopUp kind) { return ServicesPopUp::find(kind); };
    // Does nothing when there is no such pop-up.
    auto hide = [](ePopUp kind) {
        if (ServicesPopUp* p = ServicesPopUp::find(kind)) p->gameObject().setActive(false);
    };
    // The functions run later, from the frame hook, so each instance pointer is read then and not
    // while the list is built. They capture popUp and hide by reference, which must therefore
    // outlive the run.
    std::vector<Shot> shots = {
        {"welcome_gift", [&] { popUp(ePopUp::WelcomeGift)->Open(); }, [&] { hide(ePopUp::WelcomeGift); }},
        {"rate", [&] { popUp(ePopUp::Rate)->Open(); RatePage::instance->StarClick(4); },
         [&] { RatePage::instance->Close(); }},
        {"rate_thank_you", [&] { popUp(ePopUp::Rate)->Open(); RatePage::instance->StarClick(2); },
         [&] { RatePage::instance->Close(); }},
        {"share", [&] { popUp(ePopUp::Share)->Open(); }, [&] { SharePage::instance->Close(); }},
        {"menu_advert",
         [&] {
             AdManager::instance->menuAdImg = poster(1040, 585);
             MenuAdPage::instance->showMenuAd();
         },
         [&] { MenuAdPage::instance->Close(); }},
        {"reward",
         [&] { CallbacksController::instance->AddCoins(50, RewardDescType::WatchVideo, RewardType::Coins); },
         [&] { CoinsAddedPopUp::instance->Close(); }},
        {"more_games",
         [&] {
             AdManager& hub = *AdManager::instance;
             // Pictures and links are paired by position, and the count given to CreateMGList
             // matches the two entries in each list.
             hub.MgImgList = {poster(320, 180), poster(320, 180)};
             hub.MgLinkToList = {"https://games.example/1", "https://games.example/2"};
             LCMoreGames::instance->CreateMGList(2);
             LCMoreGames::instance->Open();
         },
         [&] { LCMoreGames::instance->Close(); }},
        {"house_interstitial",
         [&] {
             eng::HouseAd ad{eng::AdKind::Interstitial, poster(1280, 720), "https://games.example", 0};
             eng::HouseAdScreen::show(AdManager::instance->world(), ad, {});
         },
         [&] { eng::HouseAdScreen::current()->OnCloseClick(); }, 30},
        {"house_rewarded",
         [&] {
             eng::HouseAd ad{eng::AdKind::Rewarded, poster(1280, 720), "https://games.example", 5};
             eng::HouseAdScreen::show(AdManager::instance->world(), ad, {});
         },
         [&] { eng::HouseAdScreen::current()->OnCloseClick(); }, 90},
        {"toast", [&] { AdManager::instance->ShowToast("Link copied to the clipboard"); },
         [&] { eng::Notices::instance().clear(); }, 30},
    };

    eng::GameRunner runner;
    size_t index = 0;
    // Frames since the last reset, counted by the hook. It serves both as the wait before opening
    // and as the time a pop-up has been open.
    int frame = 0;
    int phase = 0;  // 0 waiting for the scene, 1 opened, 2 saved
    // Runs as a small state machine, at most one step per call: open, request the picture, then
    // close and move on. It returns false once the list is finished.
    runner.setFrameHook([&](eng::World& world) {
        ++frame;
        auto* render = world.module<eng::RenderModule>();
        // Until the scene has provided both, the hook only waits; it gives up at the 120th frame
        // instead of waiting for ever.
        if (!render || !AdManager::instance) return frame < 120;
        if (index >= shots.size()) return false;
        Shot& s = shots[index];
        // The first pop-up opens at frame 61, which leaves the scene time to settle.
        if (phase == 0 && frame > 60) {
            s.open();
            phase = 1;
            // Restarts the count so that s.frames is measured from the opening.
            frame = 0;
        } else if (phase == 1 && frame >= s.frames) {
            // This only asks for the picture. Closing now could take the pop-up away before it is
            // drawn, so phase 2 waits until the request is no longer pending.
            render->screenshotNextFrame((out / (s.name + ".png")).string());
            phase = 2;
        } else if (phase == 2 && !render->screenshotPending()) {
            std::printf("%s\n", (out / (s.name + ".png")).c_str());
            s.close();
            ++index;
            phase = 0;
            // Starting from 50 shortens the wait between shots: the next pop-up opens on the 11th
            // call after this one, not the 61st.
            frame = 50;
        }
        return true;
    });
    // The hook refers to shots, index, frame and phase in this function, all of which live until
    // run() returns.
    return runner.run(static_cast<int>(args.size()), args.data());
}
