#pragma once
// The showroom's truck carousel: browsing, lock states and buying. The truck
// shown last is the one the player drives (UpgradePage::CurrentTruck).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class Truckpresentation : public eng::Component {
public:
    static inline eng::Handle<Truckpresentation> Obj;
    static constexpr int kMaxTrucks = 10;

    std::vector<eng::Handle<eng::GameObject>> Trucks;  // index = truck index
    eng::Handle<eng::Button> nextbtn;
    eng::Handle<eng::Button> prevbtn;
    eng::Handle<eng::GameObject> PlayBtn;  // its first child carries the label
    std::vector<std::string> unlockBikes{"Unlock", "Lock", "Lock", "Lock", "Lock",
                                         "Lock",   "Lock", "Lock", "Lock", "Lock"};
    int32_t incval = 0;
    int32_t ptruck = 0;
    int32_t ntruck = 0;

    void start() override;

    void onNextClick();
    void onPrevClick();
    void onplayBuyClick();
    void CheckBikeStatus();
    void CheckBikeLockStatus();
    void CheckLockAndUnlock();
    void downtruckup();

    // The buy button's label text; empty when the button or its label is missing.
    std::string buyLabel() const;

private:
    enum class Direction { Next, Previous };
    void browse(Direction direction);
    int truckCount() const;
    eng::Text* labelText() const;
    void setBrowseButtons(bool clickable);
    std::string where() const;
};
