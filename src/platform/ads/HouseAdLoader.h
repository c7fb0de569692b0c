#pragma once
// The maker's own adverts, as the desktop's advert networks serve them. Each
// network reads its own inventory document from the configuration host:
//
//   <houseads>
//     <interstitial img="/houseads/img/showroom.png" link="https://..."/>
//     <rewarded img="https://.../video1.png" link="https://..." seconds="5"/>
//   </houseads>
//
// Entries of a kind are served in turn; "img" may be a path on the
// configuration host. An advert is ready once its picture has been fetched.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class WebRequest;

enum class AdKind { Interstitial, Rewarded };

struct HouseAd {
    AdKind kind = AdKind::Interstitial;
    std::string picture;  // a Pictures name
    std::string link;
    float seconds = 0;    // rewarded: how long it runs before it pays
};

class HouseAdLoader {
public:
    static constexpr float kDefaultRewardSeconds = 5.0f;
    using Done = std::function<void(std::optional<HouseAd> ad, const std::string& error)>;

    explicit HouseAdLoader(std::string inventoryPath);
    ~HouseAdLoader();

    // Starts fetching the next advert of that kind; `done` runs on the main
    // thread from poll(), exactly once.
    void load(AdKind kind, Done done);
    // Advances the downloads; called once per frame.
    void poll();
    bool busy() const { return !jobs_.empty(); }
    const std::string& inventoryPath() const { return inventoryPath_; }

private:
    struct Job {
        AdKind kind;
        Done done;
        std::shared_ptr<WebRequest> inventory;
        std::shared_ptr<WebRequest> picture;
        HouseAd ad;
    };
    // True when the job has finished (and called done).
    bool advance(Job& job);

    std::string inventoryPath_;
    std::vector<std::unique_ptr<Job>> jobs_;
    int next_[2] = {0, 0};
};

}  // namespace eng
