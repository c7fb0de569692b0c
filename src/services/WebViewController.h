#pragma once
// The bridge to the maker's web pages, toasts and share sheet. On the desktop
// a web page opens in the system browser (through the URL opener, which takes
// only web and store links), a toast is drawn in the game, and a share copies
// the link to the clipboard. The page's messages back arrive as the methods
// OpenLink, ExitApp and OnWebViewHidden of this object.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class WebViewController : public eng::Component {
public:
    bool showWebView = false;
    bool showExitView = false;
    static inline eng::Handle<WebViewController> instance;

    void awake() override;
    void start() override;

    void SetToastObj();
    void LoadDummyUrls();
    void ShowToastMsg(const std::string& message);
    void ShowMoreGames();
    void BackPressedAction();
    // Hands `url` to the player to share.
    void Share(const std::string& url);

    // ---- messages back ----
    void OpenLink(const std::string& id);
    void ExitApp(const std::string& unused);
    void OnWebViewHidden(const std::string& unused);

    // The addresses last preloaded, for the back action's exit page.
    const std::string& exitUrl() const { return exitUrl_; }
    const std::string& moreGamesUrl() const { return moreGamesUrl_; }

private:
    bool openPage(const std::string& url, const char* what);
    std::string exitUrl_;
    std::string moreGamesUrl_;
};
