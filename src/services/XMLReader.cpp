/*
 * Downloads two XML documents and writes their values into the services hub. The common document
 * sets reward, advert and sharing values and starts a chain of more-games pictures, loaded one
 * after another. The menu-advert document gives the advert's picture and links, and its picture
 * may open the menu scene. Rows are read in a fixed order and reading stops at the first fault, so
 * earlier values are kept and later ones stay as they were. Downloads suspend, so the hub is
 * looked up again after a picture arrives.
 */
#include "services/XMLReader.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/app/AppServices.h"
#include "platform/app/Log.h"
#include "platform/core/FloatChars.h"
#include "platform/net/WebRequest.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Image.h"
#include "platform/render/Pictures.h"
#include "services/AdManager.h"
#include "services/LCMoreGames.h"
#include "services/NotificationController.h"
#include "services/ServicesPopUp.h"
#include "services/WebViewController.h"
#include "state/PrefKeys.h"

namespace {

// Both leave `out` alone unless the whole text is the number.
bool parseInt(const std::string& text, int32_t& out) {
    int32_t v = 0;
    // from_chars does not skip leading blanks either, so " 5" is refused along with "+5".
    if (text.empty() || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The second test refuses trailing characters: "12a" yields 12 but stops at the "a". A number
    // too large for 32 bits is caught by the error code.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool parseNumber(const std::string& text, float& out) {
    float v = 0;
    if (text.empty() || text.front() == '+') return false;
    auto [end, ec] = eng::floatFromChars(text.data(), text.data() + text.size(), v);
    // Infinity and NaN are refused as well, so a delay read from a document is a finite number.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// "3_6_9": decimal integers joined by "_", no empty item.
bool parseList(const std::string& text, std::vector<int32_t>& out) {
    // Gathered apart from `out`, so a bad item late in the text leaves the caller's list whole.
    std::vector<int32_t> items;
    size_t from = 0;
    while (true) {
        const size_t bar = text.find('_', from);
        int32_t v = 0;
        // For "3_6_9" the pieces are "3", "6" and "9". "3__9", "3_" and an empty text each yield
        // an empty piece, which parseInt refuses.
        if (!parseInt(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from), v)) return false;
        items.push_back(v);
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    out = std::move(items);
    return true;
}

// Reads one document's rows in order and stops at the first fault, naming it.
class Rows {
public:
    Rows(eng::XmlElement parent, std::string where) : parent_(parent), where_(std::move(where)) {}

    // The number of rows accepted so far; the two Read methods return it to tell how far they got.
    int read() const { return read_; }

    // A null `element` means the attribute sits on the parent itself. A missing element or
    // attribute is logged here, so callers just pass the failure on.
    std::optional<std::string> attribute(const char* element, const char* name) {
        eng::XmlElement e = element ? parent_.child(element) : parent_;
        if (!e) return fail(std::string("element ") + element + " is missing");
        auto v = e.attribute(name);
        if (!v) return fail(std::string(element ? element : parent_.name().c_str()) + ": attribute " + name +
                            " is missing");
        return v;
    }
    bool text(const char* element, const char* name, std::string& target) {
        auto v = attribute(element, name);
        if (!v) return false;
        target = *v;
        // The raised count is at least 1 and so converts to true. That lets callers chain rows
        // with && and stop at the first failure.
        return ++read_;
    }
    // Keeps "present but empty" apart from "not read": an empty attribute gives an optional that
    // holds an empty string.
    bool text(const char* element, const char* name, std::optional<std::string>& target) {
        auto v = attribute(element, name);
        if (!v) return false;
        target = *v;
        return ++read_;
    }
    bool integer(const char* element, const char* name, int32_t& target) {
        auto v = attribute(element, name);
        if (!v) return false;
        // parseInt leaves `target` alone on failure, so a bad row keeps the previous setting.
        if (!parseInt(*v, target)) return bad(element, name, "a whole number", *v);
        return ++read_;
    }
    bool number(const char* element, const char* name, float& target) {
        auto v = attribute(element, name);
        if (!v) return false;
        if (!parseNumber(*v, target)) return bad(element, name, "a number such as 2.5", *v);
        return ++read_;
    }
    // The list replaces the target only when every item parses.
    bool list(const char* element, const char* name, std::vector<int32_t>& target, size_t most = SIZE_MAX) {
        auto v = attribute(element, name);
        if (!v) return false;
        std::vector<int32_t> items;
        if (!parseList(*v, items)) return bad(element, name, "whole numbers joined by _ (3_6_9)", *v);
        // Checked before the target is touched, so a list that is too long is refused whole and
        // not cut short.
        if (items.size() > most) return bad(element, name, "at most " + std::to_string(most) + " items", *v);
        target = std::move(items);
        return ++read_;
    }
    // "appid_project", both parts present.
    bool pushIds(const char* element, const char* name, std::string& app, std::string& project) {
        auto v = attribute(element, name);
        if (!v) return false;
        const size_t bar = v->find('_');
        // The separator must exist with text on both sides: "_5" and "5_" are refused. The message
        // leaves the received value out because identifiers are kept out of the log.
        if (bar == std::string::npos || bar == 0 || bar + 1 == v->size())
            return bad(element, name, "an application id and a project number joined by _", "(not shown)");
        app = v->substr(0, bar);
        // The project ends at a second "_" if there is one: "12_345_6" gives "12" and "345".
        // Without one, find returns npos, the length becomes huge and substr cuts it at the end of
        // the text.
        project = v->substr(bar + 1, v->find('_', bar + 1) - bar - 1);
        return ++read_;
    }

private:
    // Returning nullopt lets `attribute` log and fail in one statement.
    std::nullopt_t fail(const std::string& why) {
        eng::Log::error(where_ + ": " + why + "; reading stops here, the rest keeps its values");
        return std::nullopt;
    }
    bool bad(const char* element, const char* name, const std::string& expected, const std::string& got) {
        fail(std::string(element ? element : "") + ": attribute " + name + " expects " + expected + ", got '" + got +
             "'");
        return false;
    }
    eng::XmlElement parent_;
    std::string where_;
    int read_ = 0;
};

// Without a hub there is nobody to ask, and the answer is offline.
bool online() {
    AdManager* hub = AdManager::instance.get();
    return hub && hub->isWifi_OR_Data_Availble();
}

}  // namespace

void XMLReader::awake() { instance = this; }

void XMLReader::start() {
    started_ = true;
    // The two loads are separate routines, so a failed common document does not hold back the menu
    // advert.
    startRoutine(LoadAllCommonXML(), "LoadAllCommonXML");
    startRoutine(LoadMenuAdXML(), "LoadMenuAdXML");
}

eng::Routine XMLReader::LoadAllCommonXML() {
    // A local of the coroutine, so this copy of pending_ lasts until the routine ends, early exits
    // included.
    Pending hold = pending_;
    AdManager* hub = AdManager::instance.get();
    if (!hub) co_return;
    const std::string url = hub->AllCommonUrl;
    // An empty address is a normal setup without a configuration host, hence an information line
    // and no request.
    if (url.empty()) {
        eng::Log::info("---- no configuration host: the remote settings keep their defaults");
        co_return;
    }
    if (!online()) {
        eng::Log::info("No Internet Connection to get XML data");
        co_return;
    }
    eng::Log::error("------------------------XML Reader Start");
    auto request = eng::WebRequest::get(url);
    eng::WaitFor download{request};
    co_await download;
    if (!request->ok()) {
        eng::Log::error("---------- error DoSomething");
        eng::Log::info("---- " + url + ": " + request->error());
        co_return;
    }
    // A parse error does not end the routine: the root is still asked for, and
    // ReadAllCommonXmlData reports a missing one and returns 0.
    if (std::string err = common_.parse(request->body()); !err.empty())
        eng::Log::error("----------------Error loading :\n" + err);
    eng::Log::error("------------------------ loaded");
    MainNode = common_.root("GameData");
    ReadAllCommonXmlData();
}

eng::Routine XMLReader::LoadMenuAdXML() {
    Pending hold = pending_;
    // Cleared on each load, then set by ReadMenuAdXmlData once a picture download is about to
    // start.
    menuAdPictureRequested_ = false;
    AdManager* hub = AdManager::instance.get();
    const std::string url = hub ? hub->MenuAdUrl : "";
    if (url.empty()) {
        if (hub) eng::Log::info("---- no menu-advert document for this game");
    } else if (!online()) {
        eng::Log::info("No Internet Connection to get XML data");
    } else {
        eng::Log::error("------------------------MenuAdXML Reader Start");
        auto request = eng::WebRequest::get(url);
        eng::WaitFor download{request};
        co_await download;
        if (!request->ok()) {
            eng::Log::error("---------- error DoSomething");
            eng::Log::info("---- " + url + ": " + request->error());
        } else {
            if (std::string err = menuAd_.parse(request->body()); !err.empty()) {
                eng::Log::error("----------------Error loading :\n" + err);
                initPush();  // with the built-in identifiers
            }
            eng::Log::error("------------------------ loaded");
            MainMenuAdNode = menuAd_.root("games");
            ReadMenuAdXmlData();
        }
    }
    // Paths that lead to no picture download meet here: no address, offline, a failed request or
    // an unusable document. The hub is then told not to expect a picture. Once a download has been
    // requested, LoadMenuAd reports a failure itself.
    if (!menuAdPictureRequested_) pictureGone();
}

// Applies the common document to the hub and returns how many rows were accepted, with the
// moregames element counted as one more.
int XMLReader::ReadAllCommonXmlData() {
    eng::Log::error("---------- ReadingXmlData ------------");
    AdManager* hub = AdManager::instance.get();
    const std::string where = (hub ? hub->AllCommonUrl : std::string("common document")) + ": GameData";
    if (!MainNode) {
        eng::Log::error(where + ": no GameData root element; the remote settings keep their defaults");
        return 0;
    }
    if (!hub) return 0;
    Rows r(MainNode, where);
    AdManager& h = *hub;
    // The && chain makes the row order matter. If ShareCoins is malformed, the two level lists and
    // RateCoins are already applied, the rotation lists keep their values and the result is 3.
    const bool adTypes = r.list("PopUpLvls", "RateInLvls", h.RatingPopInLevels) &&
                         r.list("PopUpLvls", "ShareInLvls", h.SharingPopInLevels) &&
                         r.integer("Coins", "RateCoins", h.RateCoins) &&
                         r.integer("Coins", "ShareCoins", h.ShareCoins) &&
                         r.list("AdType", "RotationType", h.RotationAdsList) &&
                         r.list("AdType", "RotationRewardType", h.RotationVideoAdsList);
    if (!adTypes) return r.read();
    // Has to wait until both rotation lists are in place, which the early return above ensures.
    h.SetInitialAdIndex();
    // Read into a local first, so AdDelay and LastAdShownTime change together or not at all.
    int32_t adDelay = h.AdDelay;
    std::vector<int32_t> pages;
    const bool ok = r.text("Desc", "RateDesc", h.RateDesc) && r.text("Desc", "ShareDesc", h.ShareDesc) &&
                    r.number("Addelay", "lcaddelay", h.LcAdDelay) && r.number("Addelay", "lfaddelay", h.LfAdDelay) &&
                    r.number("Addelay", "prelfdelay", h.PreLfAdDelay) &&
                    r.number("Addelay", "upldelay", h.LsAdDelay) && r.integer("Addelay", "Addelay", adDelay);
    if (!ok) return r.read();
    h.AdDelay = adDelay;
    // Keeps the pairing of the defaults 90 and -90: a delay of 60 gives -60, one full delay before
    // time zero.
    h.LastAdShownTime = static_cast<float>(-h.AdDelay);
    if (!r.text("shareLink", "urlFB", h.ShareUrl)) return r.read();
    // The size limit keeps the copy below inside the fixed array of six.
    if (!r.list("AdIn", "pages", pages, h.AdInPages.size())) return r.read();
    // A shorter list replaces just the leading entries: "2_3" turns the default 1,0,0,4,0,6 into
    // 2,3,0,4,0,6.
    for (size_t k = 0; k < pages.size(); ++k) h.AdInPages[k] = pages[k];
    // The Notification element is optional, but once present it must be well formed or reading
    // stops before the more-games part.
    if (MainNode.child("Notification") && !r.pushIds("Notification", kPushAttribute, PushAppID, PushProjectID))
        return r.read();

    MoreGamesNode = MainNode.child("moregames");
    if (!MoreGamesNode) return r.read();
    h.MgImgLinkList.clear();
    for (int k = 1; k <= 10; ++k)
        if (auto v = MoreGamesNode.attribute("mgImgLink" + std::to_string(k))) h.MgImgLinkList.push_back(*v);
    h.MgLinkToList.clear();
    for (size_t k = 1; k <= h.MgImgLinkList.size(); ++k)
        if (auto v = MoreGamesNode.attribute("mgLinkto" + std::to_string(k))) h.MgLinkToList.push_back(*v);
    // One empty name for each picture link, made before the first download starts because
    // DownloadImg fills the slots by index.
    h.MgImgList.assign(h.MgImgLinkList.size(), std::string());
    // Just the first picture is started here; DownloadImg starts the following ones itself, so the
    // pictures are not requested all at once.
    if (!h.MgImgLinkList.empty()) startRoutine(DownloadImg(h.MgImgLinkList[0], 0));
    return r.read() + 1;
}

// Picks one element of the menu-advert document, applies it to the hub and returns the number of
// rows accepted.
int XMLReader::ReadMenuAdXmlData() {
    AdManager* hub = AdManager::instance.get();
    std::string where = (hub ? hub->MenuAdUrl : std::string("menu-advert document")) + ": games";
    if (!MainMenuAdNode || !hub) {
        eng::Log::error(where + ": no games root element; no menu advert in this run");
        return 0;
    }
    const std::string own = eng::AppServices::instance().packageIdentifier();
    // An element named after this game's package identifier wins over the shared "common" one.
    eng::XmlElement chosen = MainMenuAdNode.child(own);
    if (chosen) {
        eng::Log::info("---------- found");
    } else {
        eng::Log::info("not found");
        chosen = MainMenuAdNode.child("common");
    }
    if (!chosen) {
        eng::Log::error(where + ": neither an element for this game nor \"common\"; no menu advert in this run");
        return 0;
    }
    Rows r(chosen, where + "/" + chosen.name());
    // Push identifiers are taken from the game's own element, not from "common", and may be absent
    // there. Malformed ones end the reading before the advert rows.
    if (chosen.name() == own && chosen.hasAttribute(kPushAttribute) &&
        !r.pushIds(nullptr, kPushAttribute, PushAppID, PushProjectID))
        return r.read();
    AdManager& h = *hub;
    // The picture download comes after the four rows, so a missing one means no request, and
    // LoadMenuAdXML then reports the picture as unavailable.
    if (!(r.text(nullptr, "mimg", h.MenuAdImgLink) && r.text(nullptr, "linkto", h.MenuAdLinkTo) &&
          r.text(nullptr, "MgLink", h.MgLink) && r.text(nullptr, "exitLink", h.ExitLink)))
        return r.read();
    // Called after MgLink and ExitLink are set, since it copies them for later use.
    if (WebViewController* web = WebViewController::instance.get()) web->LoadDummyUrls();
    if (!h.MenuAdImgLink->empty()) {
        // Set before the routine starts, so the closing check in LoadMenuAdXML does not report a
        // picture that is on its way. An empty link leaves it false.
        menuAdPictureRequested_ = true;
        startRoutine(LoadMenuAd(), "LoadMenuAd");
    }
    initPush();
    return r.read();
}

eng::Routine XMLReader::LoadMenuAd() {
    Pending hold = pending_;
    AdManager* hub = AdManager::instance.get();
    if (!hub || !hub->MenuAdImgLink) co_return;
    auto request = eng::WebRequest::get(*hub->MenuAdImgLink);
    eng::WaitFor download{request};
    co_await download;
    // The hub may have been destroyed while the download was suspended, so the pointer from before
    // the wait must not be used.
    hub = AdManager::instance.get();
    if (!hub) co_return;
    eng::Image picture;
    // One text carries either failure, the request's or the decoder's; empty means the picture is
    // ready.
    std::string error = request->ok() ? picture.decode(request->body(), request->url()) : request->error();
    if (!error.empty()) {
        eng::Log::info("menuAd not loaded=" + error);
        pictureGone();
        co_return;
    }
    eng::Log::info(std::string("---------- OpenMenuScene from XML Reader is Menuloaded=") +
                   (hub->IsMenuLoaded ? "True" : "False"));
    // The name is stored before the page is told, so the page can find the new picture when it
    // updates.
    hub->menuAdImg = eng::Pictures::add(std::move(picture));
    if (ServicesPopUp* page = ServicesPopUp::find(ePopUp::MenuAd)) page->SetMenuAdTexture();
    // The menu scene is opened from here just when the welcome gift has been taken and its pop-up
    // is not showing, so the advert does not cut into the gift. A missing preference counts as not
    // taken.
    const bool giftTaken = eng::Preferences::instance().getString(PrefKeys::IsGotWelcomeGift.name, "false") == "true";
    if (!ServicesPopUp::isShowing(ePopUp::WelcomeGift) && giftTaken)
        hub->startRoutine(hub->OpenMenuScene(0, true), "OpenMenuScene");
}

// Passes the identifiers and the game's category name to the notification controller, and does
// nothing if that controller or the hub is absent. PushAppID alone is tested because pushIds fills
// both identifiers together.
void XMLReader::initPush() {
    NotificationController* push = NotificationController::instance.get();
    AdManager* hub = AdManager::instance.get();
    if (!push || !hub) return;
    // Identifiers from a document win over the built-in ones.
    if (!PushAppID.empty()) {
        push->PushAppID = PushAppID;
        push->PushProjectID = PushProjectID;
    }
    push->InitPushLocally(gameCategoryName(hub->Game_Category));
}

void XMLReader::pictureGone() {
    if (AdManager* hub = AdManager::instance.get()) hub->MenuAdPictureUnavailable();
}

// Finds another slot with the same link whose picture has already arrived, or returns -1. With
// links a, b, a and slot 0 filled, index 2 gives 0; while slot 0 is still empty it gives -1. An
// index outside the list also gives -1.
int32_t XMLReader::IsFoundMGLink(int32_t Index) const {
    AdManager* hub = AdManager::instance.get();
    if (!hub || Index < 0 || static_cast<size_t>(Index) >= hub->MgImgLinkList.size()) return -1;
    const std::string& link = hub->MgImgLinkList[static_cast<size_t>(Index)];
    for (size_t j = 0; j < hub->MgImgLinkList.size() && j < hub->MgImgList.size(); ++j)
        if (static_cast<int32_t>(j) != Index && hub->MgImgLinkList[j] == link && !hub->MgImgList[j].empty())
            return static_cast<int32_t>(j);
    return -1;
}

// `url` is taken by value because the coroutine outlives the call, and the hub's link list can be
// refilled while the download waits.
eng::Routine XMLReader::DownloadImg(std::string url, int32_t Index) {
    Pending hold = pending_;
    AdManager* hub = AdManager::instance.get();
    if (!hub) co_return;
    const int32_t j = IsFoundMGLink(Index);
    NextMGIndex = Index + 1;
    // Starts the next download while NextMGIndex lies inside both link lists, so the chain ends
    // with the shorter one. The hub is looked up afresh because this can run after a wait.
    auto next = [this]() {
        AdManager* h = AdManager::instance.get();
        if (h && static_cast<size_t>(NextMGIndex) < h->MgLinkToList.size() &&
            static_cast<size_t>(NextMGIndex) < h->MgImgLinkList.size())
            startRoutine(DownloadImg(h->MgImgLinkList[static_cast<size_t>(NextMGIndex)], NextMGIndex));
    };
    if (j != -1) {
        // Both slots then name the same stored picture, and no second request is made.
        hub->MgImgList[static_cast<size_t>(Index)] = hub->MgImgList[static_cast<size_t>(j)];
        next();
        co_return;
    }
    auto request = eng::WebRequest::get(url);
    eng::WaitFor download{request};
    co_await download;
    hub = AdManager::instance.get();
    // The list may have been rebuilt with fewer slots during the wait, so the index is checked
    // again before writing.
    if (!hub || static_cast<size_t>(Index) >= hub->MgImgList.size()) co_return;
    eng::Image picture;
    if (!request->ok())
        eng::Log::info("---- more-games picture " + std::to_string(Index) + ": " + request->error());
    else if (std::string err = picture.decode(request->body(), url); !err.empty())
        eng::Log::info("---- more-games picture " + std::to_string(Index) + ": " + err);
    // A failed picture leaves its slot empty; the chain goes on.
    hub->MgImgList[static_cast<size_t>(Index)] = picture.empty() ? std::string() : eng::Pictures::add(std::move(picture));
    next();
    LCMoreGames* tile = LCMoreGames::instance.get();
    if (static_cast<size_t>(NextMGIndex) >= hub->MgImgList.size()) {
        // IsCreatedMGList keeps the tile's list from being built a second time.
        if (tile && !tile->IsCreatedMGList) tile->CreateMGList(static_cast<int32_t>(hub->MgImgList.size()));
    }
}

// Registers no fields or methods, so scene data sets nothing on this component.
ENG_COMPONENT(XMLReader) {}
