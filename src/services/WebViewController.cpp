/*
 * Opens the maker's pages and store links through the application services, shows toasts and
 * copies share links. Two flags record whether the more-games page or the exit page counts as
 * showing, and the back action reads them to decide what to do. Page addresses come from the
 * published settings when those have them, otherwise from the copies LoadDummyUrls made.
 */
#include "services/WebViewController.h"

#include "platform/app/AppServices.h"
#include "platform/app/Clipboard.h"
#include "platform/app/Log.h"
#include "platform/ui/Notices.h"
#include "services/RemoteSettings.h"
#include "services/ServicesConfig.h"

void WebViewController::awake() { instance = this; }

void WebViewController::start() { SetToastObj(); }

// The desktop's toasts need no object of their own; the in-game notices draw them.
void WebViewController::SetToastObj() {}

void WebViewController::LoadDummyUrls() {
    // A browser needs no preloading: the addresses are kept for when they are opened.
    const RemoteSettings* s = RemoteSettings::published;
    // A missing setting becomes an empty address, which openPage treats as not yet known.
    exitUrl_ = s && s->ExitLink ? *s->ExitLink : "";
    moreGamesUrl_ = s && s->MgLink ? *s->MgLink : "";
}

void WebViewController::ShowToastMsg(const std::string& message) {
    eng::Log::info("----------- callToShowToastMsg");
    eng::Notices::instance().post(message);
}

// Returns whether the address was opened; an empty one is logged and counts as not opened, so
// callers need no check of their own.
bool WebViewController::openPage(const std::string& url, const char* what) {
    if (url.empty()) {
        eng::Log::info(std::string("---- ") + what + " page: no address yet");
        return false;
    }
    return eng::AppServices::instance().openUrl(url);
}

void WebViewController::ShowMoreGames() {
    const RemoteSettings* s = RemoteSettings::published;
    // The current setting wins over the copy, which may date from before the document was read.
    const std::string url = s && s->MgLink ? *s->MgLink : moreGamesUrl_;
    showWebView = true;
    openPage(url, "more-games");
}

// One press does one thing, with the more-games page first. If just showWebView is set, the first
// press clears it, the second tries the exit page, and the third clears showExitView if that page
// had opened.
void WebViewController::BackPressedAction() {
    if (showWebView) {
        showWebView = false;
    } else if (showExitView) {
        showExitView = false;
    } else {
        const RemoteSettings* s = RemoteSettings::published;
        // Showing only once it opened, so a page that cannot open leaves the key to the game's own pop-up.
        showExitView = openPage(s && s->ExitLink ? *s->ExitLink : exitUrl_, "exit");
    }
}

void WebViewController::Share(const std::string& url) {
    std::string why;
    // If the clipboard refuses, the toast carries the link itself, so the player can still pass it
    // on.
    if (eng::Clipboard::setText(url, &why)) {
        ShowToastMsg("Link copied to the clipboard");
    } else {
        eng::Log::info("---- share: clipboard unavailable (" + why + ")");
        ShowToastMsg("Share this link: " + url);
    }
}

void WebViewController::OpenLink(const std::string& id) {
    eng::Log::info("---------- OpenLink=" + id);
    eng::AppServices::instance().openUrl(std::string(ServicesConfig::StorePrefix) + id);
}

void WebViewController::ExitApp(const std::string&) {
    eng::Log::info("----------ExitApp---");
    eng::AppServices::instance().requestQuit();
}

void WebViewController::OnWebViewHidden(const std::string&) {
    // The message does not say which page was hidden, so both flags are cleared and the next back
    // press starts afresh.
    showWebView = false;
    showExitView = false;
}

ENG_COMPONENT(WebViewController) {
    r.method("LoadDummyUrls", &WebViewController::LoadDummyUrls)
        .method("ShowToastMsg", &WebViewController::ShowToastMsg)
        .method("ShowMoreGames", &WebViewController::ShowMoreGames)
        .method("BackPressedAction", &WebViewController::BackPressedAction)
        .method("OpenLink", &WebViewController::OpenLink)
        .method("ExitApp", &WebViewController::ExitApp)
        .method("OnWebViewHidden", &WebViewController::OnWebViewHidden);
}
