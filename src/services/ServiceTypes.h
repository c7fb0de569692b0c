#pragma once
// The services layer's enumerations: page reports, reward kinds and thanks,
// and the game's category, which picks its menu-advert document.
#include <cstdint>
#include <string>
#include <string_view>

enum class PageType : int32_t { Menu = 0, LvlSelection = 1, Upgrade = 2, InGame = 3, LC = 4, LF = 5, PreLF = 6 };

enum class RewardType : int32_t { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4 };

enum class RewardDescType : int32_t { WelcomeGift = 0, WatchVideo = 1, Sharing = 2, Rating = 3, Notification = 4, Other = 5 };

enum class GameCategory : int32_t {
    Driving = 0, Simulation = 1, Action = 2, Racing = 3, Casual = 4, Tapping = 5, Match3 = 6, Other = 7
};

std::string_view pageTypeName(PageType type);
std::string_view gameCategoryName(GameCategory category);
// The menu-advert document of a category; empty for a value outside the table.
std::string_view menuAdDocumentPath(GameCategory category);
// The thanks the reward pop-up shows; null for WelcomeGift, which keeps the scene's text.
const char* rewardThanks(RewardDescType type);
