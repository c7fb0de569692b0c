/*
 * Shows one follow button at a time and rotates through the networks the player has not used. The
 * turn is kept in preferences, so the rotation carries on in the next session. Opening fills in
 * the coin labels and picks a button; a click passes the network and its coins to the Follow
 * callback and then picks again. The number 0 to 3 has to mean the same network in eSocial, kUsed
 * and the button array.
 */
#include "services/SocialBtnsController.h"

#include "platform/prefs/Preferences.h"
#include "state/PrefKeys.h"

namespace {

constexpr std::array<const TextPrefKey*, 4> kUsed{&PrefKeys::FacebookUsed, &PrefKeys::YoutubeUsed,
                                                  &PrefKeys::TwitterUsed, &PrefKeys::InstagramUsed};

// Any stored text other than "false" counts as used; a missing key takes the key's own default.
bool used(int network) {
    const TextPrefKey& k = *kUsed[static_cast<size_t>(network)];
    return eng::Preferences::instance().getString(k.name, std::string(k.absent)) != "false";
}

int32_t storedType() {
    return eng::Preferences::instance().getInt(PrefKeys::ScocialBtnType.name, PrefKeys::ScocialBtnType.absent);
}

void storeType(int32_t t) { eng::Preferences::instance().setInt(PrefKeys::ScocialBtnType.name, t); }

}  // namespace

void SocialBtnsController::awake() { instance = this; }

void SocialBtnsController::onEnable() {
    // Open activates the object, which can bring control back here. The flag stops that nested
    // call, which would otherwise pick twice and use up two turns for one opening.
    if (!opening_) Open();
}

void SocialBtnsController::Open() {
    opening_ = true;
    gameObject().setActive(true);
    opening_ = false;
    const std::array<std::pair<eng::Text*, int32_t>, 4> texts{
        std::pair{FBCoinsTxt.get(), FBRewardCoins}, std::pair{YoutubeCoinsTxt.get(), YoutubeRewardCoins},
        std::pair{TwitterCoinsTxt.get(), TwitterRewardCoins}, std::pair{InstagramCoinsTxt.get(), InstagramRewardCoins}};
    for (auto [text, coins] : texts)
        if (text) text->text = std::to_string(coins);
    // GetBtnDisplay reads the stored turn again, so this copy just mirrors it until then.
    BtnType = storedType();
    hideAllBtns();
    GetBtnDisplay();
}

void SocialBtnsController::Close() { gameObject().setActive(false); }

void SocialBtnsController::hideAllBtns() {
    for (auto* b : {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn})
        if (eng::GameObject* o = b->get()) o->setActive(false);
}

void SocialBtnsController::GetBtnDisplay() {
    const std::array<eng::GameObject*, 4> buttons{FacebookBtn.get(), YoutubeBtn.get(), TwitterBtn.get(),
                                                  InstagramBtn.get()};
    // At most one pass over the four networks: the first unused one from the stored turn.
    for (int tries = 0; tries <= 4; ++tries) {
        hideAllBtns();
        IsFoundPossibility = false;
        // With the four networks used, the buttons stay hidden and the stored turn is left as it
        // was.
        if (used(0) && used(1) && used(2) && used(3)) return;
        BtnType = storedType();
        if (BtnType >= 0 && BtnType <= 3 && !used(BtnType)) {
            if (eng::GameObject* b = buttons[static_cast<size_t>(BtnType)]) b->setActive(true);
            IsFoundPossibility = true;
            // The next turn is stored at display time, so the following opening offers another
            // network even if this button is not clicked. With turn 3 stored and Instagram and
            // Facebook used, the tries go 3, 0, 1: YouTube is shown and 2 is stored.
            storeType(BtnType + 1);
            return;
        }
        // Past the last network, or for a negative stored value, the turn starts again at 0. It is
        // stored because the next try reads it back from preferences.
        BtnType = BtnType + 1 > 3 || BtnType < 0 ? 0 : BtnType + 1;
        storeType(BtnType);
    }
}

void SocialBtnsController::follow(eSocial network, int32_t coins) {
    // The callback runs before the new pick, so a used mark it writes right away is already taken
    // into account. With no callback set, a click just moves on to the next network.
    if (Follow) Follow(network, coins);
    GetBtnDisplay();
}

void SocialBtnsController::FacebookBtnClick() { follow(eSocial::Facebook, FBRewardCoins); }
void SocialBtnsController::YoutubeBtnClick() { follow(eSocial::Youtube, YoutubeRewardCoins); }
void SocialBtnsController::TwitterBtnClick() { follow(eSocial::Twitter, TwitterRewardCoins); }
void SocialBtnsController::InstagramBtnClick() { follow(eSocial::Instagram, InstagramRewardCoins); }

ENG_COMPONENT(SocialBtnsController) {
    r.field("FacebookBtn", &SocialBtnsController::FacebookBtn)
        .field("YoutubeBtn", &SocialBtnsController::YoutubeBtn)
        .field("TwitterBtn", &SocialBtnsController::TwitterBtn)
        .field("InstagramBtn", &SocialBtnsController::InstagramBtn)
        .field("FBCoinsTxt", &SocialBtnsController::FBCoinsTxt)
        .field("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt)
        .field("TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt)
        .field("InstagramCoinsTxt", &SocialBtnsController::InstagramCoinsTxt)
        .field("FBRewardCoins", &SocialBtnsController::FBRewardCoins)
        .field("YoutubeRewardCoins", &SocialBtnsController::YoutubeRewardCoins)
        .field("TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins)
        .field("InstagramRewardCoins", &SocialBtnsController::InstagramRewardCoins)
        .method("Open", &SocialBtnsController::Open)
        .method("Close", &SocialBtnsController::Close)
        .method("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick)
        .method("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick)
        .method("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick)
        .method("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);
}
