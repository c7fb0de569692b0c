#pragma once
// A second carousel for a set of four trucks: a next click turns two of them
// round and lifts the other two, each over one second.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

class Truckpresentationnew : public eng::Component {
public:
    static constexpr int kTrucks = 4;

    std::vector<eng::Handle<eng::GameObject>> Trucks;
    eng::Handle<eng::Button> nextbtn;

    void onNextClick();
    void downtruckup();
};
