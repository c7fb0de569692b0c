#pragma once
// The settings the configuration documents can change, with the values the
// game keeps when a document cannot be fetched or read. The services hub holds
// them and publishes them, so the helpers it uses can read them without
// reaching back up to the hub.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ServiceTypes.h"

struct RemoteSettings {
    static constexpr std::string_view kAllCommonPath = "/ads2018/allcomman.xml";

    std::vector<int32_t> RatingPopInLevels;
    std::vector<int32_t> SharingPopInLevels;
    int32_t RateCoins = 0;
    int32_t ShareCoins = 0;
    std::vector<int32_t> RotationAdsList{1, 2, 3};
    std::vector<int32_t> RotationVideoAdsList{1, 2, 3};
    std::string RateDesc;
    std::string ShareDesc;
    int32_t AdDelay = 90;
    float LcAdDelay = 0;
    float LfAdDelay = 0;
    float PreLfAdDelay = 0;
    float LsAdDelay = 0;
    float LastAdShownTime = -90;
    std::string ShareUrl;  // the build's share link until the document gives one
    std::array<int32_t, 6> AdInPages{1, 0, 0, 4, 0, 6};
    std::vector<std::string> MgImgLinkList;
    std::vector<std::string> MgLinkToList;
    std::vector<std::string> MgImgList;  // picture names; empty until fetched
    std::optional<std::string> MenuAdImgLink;
    std::optional<std::string> MenuAdLinkTo;
    std::optional<std::string> MgLink;
    std::optional<std::string> ExitLink;
    std::string menuAdImg;  // picture name; empty: none
    std::string AllCommonUrl;
    std::string MenuAdUrl;
    GameCategory Game_Category = GameCategory::Driving;


    // The hub's settings while it lives; null otherwise.
    static inline RemoteSettings* published = nullptr;

    // As one JSON object, field names as above, lists as arrays.
    std::string toJson() const;
    // Where the menu-advert document is fetched from; empty when the category has none.
    static std::string menuAdUrlFor(GameCategory category);
};
