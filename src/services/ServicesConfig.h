#pragma once
// Built-in addresses and identifiers of the services layer, declared once.
// Each is the default of a scene field, so a build or a scene can replace it;
// identifiers are never written to the log.
#include <string_view>

struct ServicesConfig {
    // Shared when the common document names no share link.
    static constexpr std::string_view ShareUrl = "https://play.truckgame.example/share";
    // The maker's pages on the four social networks.
    static constexpr std::string_view FacebookPage = "https://www.facebook.com/truckgame.example";
    static constexpr std::string_view YoutubePage = "https://www.youtube.com/@truckgame.example";
    static constexpr std::string_view TwitterPage = "https://twitter.com/truckgame_example";
    static constexpr std::string_view InstagramPage = "https://www.instagram.com/truckgame.example";
    // The app's page in the platform's store, followed by a package identifier.
    static constexpr std::string_view StorePrefix = "market://details?id=";
    // Advert network 1's application key (8 hexadecimal digits).
    static constexpr std::string_view Net1AppKey = "5a1c93e7";
    static constexpr std::string_view Net3PlacementID = "rewardedVideo";
};
