/*
 * Runs an advert page that publishes itself and hides in awake, then waits for Open. Open
 * schedules showMenuAd, which activates the page, sets the picture, fades it and brings in the
 * close button.
 */
#include "menu/MenuAdPage.h"

#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "services/AdManager.h"
#include "services/PopUpMotion.h"

void MenuAdPage::awake() {
    instance = this;
    publish(ePopUp::MenuAd);
    gameObject().setActive(false);
}

void MenuAdPage::Open() {
    AdManager* hub = AdManager::instance.get();
    // The hub sets the delay; without a hub it is 1 second. The method is named by a string, which
    // must follow if showMenuAd is renamed.
    invoke("showMenuAd", hub ? static_cast<float>(hub->menuAdDelay) : 1.0f);
}

void MenuAdPage::showMenuAd() {
    gameObject().setActive(true);
    SetMenuAdTexture();
    if (eng::UiImage* img = MenuAdImg.get()) img->crossFadeAlpha(1, 1, true);
    PopUpMotion::growIn(CloseBtn.get(), kCloseDelay, kCloseGrow);
}

void MenuAdPage::SetMenuAdTexture() {
    AdManager* hub = AdManager::instance.get();
    // Without a hub or a picture name, the image keeps the sprite it already has.
    if (eng::UiImage* img = MenuAdImg.get(); img && hub && !hub->menuAdImg.empty()) img->sprite = hub->menuAdImg;
}

void MenuAdPage::MenuAdClick() {
    AdManager* hub = AdManager::instance.get();
    // A missing hub or unset link gives an empty string, and the click then just closes the page.
    const std::string link = hub && hub->MenuAdLinkTo ? *hub->MenuAdLinkTo : "";
    eng::Log::info("MenuAdLink=" + link);
    if (!link.empty()) eng::AppServices::instance().openUrl(link);
    Close();
}

void MenuAdPage::Close() { gameObject().setActive(false); }

ENG_COMPONENT(MenuAdPage) {
    r.field("MenuAdImg", &MenuAdPage::MenuAdImg)
        .field("CloseBtn", &MenuAdPage::CloseBtn)
        .method("Open", &MenuAdPage::Open)
        .method("showMenuAd", &MenuAdPage::showMenuAd)
        .method("SetMenuAdTexture", &MenuAdPage::SetMenuAdTexture)
        .method("MenuAdClick", &MenuAdPage::MenuAdClick)
        .method("Close", &MenuAdPage::Close);
}
