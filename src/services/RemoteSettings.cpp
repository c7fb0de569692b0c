/*
 * Turns the settings held in memory into one JSON text and works out the menu-advert address from
 * the game's category. Pictures are written as their sizes, looked up by name, and values that
 * were not fetched become JSON null.
 */
#include "services/RemoteSettings.h"

#include <nlohmann/json.hpp>

#include "platform/net/ConfigHost.h"
#include "platform/render/Pictures.h"

std::string RemoteSettings::menuAdUrlFor(GameCategory category) {
    const std::string_view path = menuAdDocumentPath(category);
    // An empty path means the category has no document, and it must stay empty: the menu-advert
    // loader takes an empty address as nothing to fetch.
    return path.empty() ? std::string() : eng::ConfigHost::url(path);
}

std::string RemoteSettings::toJson() const {
    using nlohmann::json;
    auto text = [](const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); };
    // Null covers three cases: no name, a name the picture store does not know, and a picture
    // without content.
    auto picture = [](const std::string& name) -> json {
        auto img = name.empty() ? nullptr : eng::Pictures::find(name);
        if (!img || img->empty()) return nullptr;
        return json{{"width", img->width}, {"height", img->height}};
    };
    json pictures = json::array();
    // Slots without a picture still add a null, so positions match those in MgImgList.
    for (const std::string& p : MgImgList) pictures.push_back(picture(p));
    json out{
        {"RatingPopInLevels", RatingPopInLevels},
        {"SharingPopInLevels", SharingPopInLevels},
        {"RateCoins", RateCoins},
        {"ShareCoins", ShareCoins},
        {"RotationAdsList", RotationAdsList},
        {"RotationVideoAdsList", RotationVideoAdsList},
        {"RateDesc", RateDesc},
        {"ShareDesc", ShareDesc},
        {"AdDelay", AdDelay},
        {"LcAdDelay", LcAdDelay},
        {"LfAdDelay", LfAdDelay},
        {"PreLfAdDelay", PreLfAdDelay},
        {"LsAdDelay", LsAdDelay},
        {"LastAdShownTime", LastAdShownTime},
        {"ShareUrl", ShareUrl},
        {"AdInPages", AdInPages},
        {"MgImgLinkList", MgImgLinkList},
        {"MgLinkToList", MgLinkToList},
        {"MgImgList", pictures},
        {"MenuAdImgLink", text(MenuAdImgLink)},
        {"MenuAdLinkTo", text(MenuAdLinkTo)},
        {"MgLink", text(MgLink)},
        {"ExitLink", text(ExitLink)},
        {"menuAdImg", picture(menuAdImg)},
        {"AllCommonUrl", AllCommonUrl},
        {"MenuAdUrl", MenuAdUrl},
        {"Game_Category", std::string(gameCategoryName(Game_Category))},
    };
    return out.dump();
}

