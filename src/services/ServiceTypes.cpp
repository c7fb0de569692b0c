/*
 * Holds the name tables behind the services enumerations and the texts that depend on them. The
 * enums are registered for reflection by name and number, while the lookup functions use an enum's
 * number as an index into a table. The numbers in the header, the registrations and the order of
 * the tables therefore have to change together.
 */
#include "services/ServiceTypes.h"

#include "platform/core/Reflection.h"

ENG_ENUM(PageType, {"Menu", 0}, {"LvlSelection", 1}, {"Upgrade", 2}, {"InGame", 3}, {"LC", 4}, {"LF", 5},
         {"PreLF", 6});
ENG_ENUM(RewardType, {"WelcomeGift", 0}, {"Coins", 1}, {"DoubleCoins", 2}, {"Resume", 3}, {"WatchVideoAgain", 4});
ENG_ENUM(RewardDescType, {"WelcomeGift", 0}, {"WatchVideo", 1}, {"Sharing", 2}, {"Rating", 3},
         {"Notification", 4}, {"Other", 5});
ENG_ENUM(GameCategory, {"Driving", 0}, {"Simulation", 1}, {"Action", 2}, {"Racing", 3}, {"Casual", 4},
         {"Tapping", 5}, {"Match3", 6}, {"Other", 7});

namespace {

struct Category {
    std::string_view name;
    std::string_view document;
};
// Indexed by the GameCategory number, so the row order is part of the meaning: Racing is 3 and
// must stay the fourth row.
constexpr Category kCategories[] = {
    {"Driving", "/ads2018/Driving.xml"},   {"Simulation", "/ads2018/Simulation.xml"},
    {"Action", "/ads2018/Action.xml"},     {"Racing", "/ads2018/Racing.xml"},
    {"Casual", "/ads2018/Casual.xml"},     {"Tapping", "/ads2018/Tapping.xml"},
    {"Match3", "/ads2018/Match3.xml"},     {"Other", "/ads2018/Innovative.xml"},
};

// An enum variable can hold a number that has no enumerator, so the range is checked before
// indexing; 8 is the row count of kCategories.
bool inTable(GameCategory c) { return static_cast<int32_t>(c) >= 0 && static_cast<int32_t>(c) < 8; }

}  // namespace

std::string_view pageTypeName(PageType type) {
    static constexpr std::string_view names[] = {"Menu", "LvlSelection", "Upgrade", "InGame", "LC", "LF", "PreLF"};
    const auto i = static_cast<int32_t>(type);
    // 6 gives "PreLF", while 7 or -1 gives "Unknown".
    return i >= 0 && i < 7 ? names[i] : "Unknown";
}

std::string_view gameCategoryName(GameCategory category) {
    return inTable(category) ? kCategories[static_cast<int32_t>(category)].name : "Unknown";
}

std::string_view menuAdDocumentPath(GameCategory category) {
    return inTable(category) ? kCategories[static_cast<int32_t>(category)].document : "";
}

const char* rewardThanks(RewardDescType type) {
    switch (type) {
        case RewardDescType::WelcomeGift: return nullptr;
        case RewardDescType::WatchVideo: return "Thank you for Watching!";
        case RewardDescType::Sharing: return "Thank you for Sharing!";
        case RewardDescType::Rating: return "Thank you for Rating!";
        case RewardDescType::Notification:
        case RewardDescType::Other: return "";
    }
    // Reached by a number outside the enumerators, which gets the empty text and not the null of
    // WelcomeGift.
    return "";
}
