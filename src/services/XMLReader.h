#pragma once
// Fetches the two configuration documents at start and writes what they say
// into the hub's remote settings; fetches the menu-advert picture and the
// pictures of the more-games list. Anything that cannot be fetched or read
// leaves the defaults in force: the game never waits for it, except the
// menu, which waits for the menu-advert picture only while it can still come.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/xml/XmlDocument.h"

class AdManager;

class XMLReader : public eng::Component {
public:
    static constexpr const char* kPushAttribute = "pushId";

    eng::XmlElement MainNode;
    eng::XmlElement MainMenuAdNode;
    eng::XmlElement MoreGamesNode;
    int32_t NextMGIndex = 0;
    // From the documents' push attribute, for the push service.
    std::string PushAppID;
    std::string PushProjectID;

    static inline eng::Handle<XMLReader> instance;

    void awake() override;
    void start() override;

    eng::Routine LoadAllCommonXML();
    eng::Routine LoadMenuAdXML();
    // Both return how many rows were read before the first fault (all of them when none).
    int ReadAllCommonXmlData();
    int ReadMenuAdXmlData();
    eng::Routine LoadMenuAd();
    eng::Routine DownloadImg(std::string url, int32_t Index);
    int32_t IsFoundMGLink(int32_t Index) const;

    // Nothing is left to fetch: both documents and every picture they name
    // have arrived or failed.
    bool settled() const { return started_ && pending_.use_count() == 1; }

private:
    // Held by every running fetch; a stopped routine lets go of it too.
    using Pending = std::shared_ptr<int>;
    void pictureGone();
    void initPush();

    eng::XmlDocument common_;
    eng::XmlDocument menuAd_;
    Pending pending_ = std::make_shared<int>(0);
    bool started_ = false;
    bool menuAdPictureRequested_ = false;
};
