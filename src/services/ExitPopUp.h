#pragma once
// The back key: hands it to the web-view bridge (the remote exit page) when
// there is one to show, else toggles the game's own exit pop-up, whose Yes
// quits the game.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace eng {
class GameObject;
}

class ExitPopUp : public eng::Component {
public:
    static inline eng::Handle<ExitPopUp> instance;

    eng::Handle<eng::GameObject> ExitInNoNet;
    eng::Handle<eng::GameObject> PopUp;
    eng::Handle<eng::GameObject> YesBtn;
    eng::Handle<eng::GameObject> NoBtn;
    bool isNativeExtiOpened = false;

    void awake() override;
    void update() override;

    void YesClick();
    void NoClick();
    // What one press of the back key does.
    void BackPressed();

private:
    // True when the remote exit page took the key.
    bool handToWebView(bool open);
    void showOwnPopUp();
};
