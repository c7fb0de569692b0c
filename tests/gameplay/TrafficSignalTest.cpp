#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "gameplay/GAmeplayScript.h"
#include "gameplay/TrafficSignalController.h"
#include "ingame_ui/UI_handlerScript.h"
#include "platform/physics/PathMover.h"

using namespace eng;

namespace {

constexpr int kIgnoredByAi = 2;

// A signal as the crossings have it: three lamps, a stop line with a barrier the AI
// cars' rays see, and the truck's zone on the approach, which they must not see.
// Traffic drives along +z; the line is at z = 0.
class TrafficSignalTest : public RulesTest {
protected:
    // at: where the line crosses the lane's middle.
    TrafficSignalController* makeSignal(int authored, Signals kind = Signals::Red, float phase = 5, Vec3 at = {},
                                        const std::string& name = "Signal") {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        o->setActive(false);
        auto* s = o->addComponent<TrafficSignalController>();
        s->Mypos = authored;
        s->eSignalTypeState.eSignalType = kind;
        s->miLightTimer = phase;
        s->_goRedLight = lamp("Red", o, false);
        s->_goYellowLight = lamp("Yellow", o, kind == Signals::Yellow);
        s->_goGreenLight = lamp("Green", o, false);
        GameObject* line = world.createObject("StopLine", o);
        line->setActive(false);
        box("Barrier", at + Vec3{0, 1, 0.4f}, {4.6f, 1.8f, 0.3f}, true, line);
        s->_goCrossLIne = line;
        GameObject* zone = box("SignalZone", at + Vec3{0, 1.5f, -13}, {5, 3, 26}, true, o);
        zone->setTag("SignalTrigger");
        zone->setLayer(kIgnoredByAi);
        o->setActive(true);
        return s;
    }
    GameObject* lamp(const char* name, GameObject* parent, bool on) {
        GameObject* l = world.createObject(name, parent);
        l->setActive(on);
        return l;
    }
    static std::string look(const TrafficSignalController& s) {
        std::string out;
        if (s._goRedLight->activeSelf()) out += "R";
        if (s._goYellowLight->activeSelf()) out += "Y";
        if (s._goGreenLight->activeSelf()) out += "G";
        if (s._goCrossLIne->activeSelf()) out += "+line";
        return out.empty() ? "dark" : out;
    }
    // Steps to a time on the fixture's clock.
    void until(float t) {
        const int to = static_cast<int>(t / 0.02f + 0.5f);
        steps(to - frame_);
        frame_ = to;
    }

    int frame_ = 0;
};

TEST_F(TrafficSignalTest, RedAndGreenAlternateByThePhaseFromTheFirstFrame) {
    struct Case {
        int authored;
        float phase;
        std::vector<std::pair<float, std::string>> looks;
    };
    const std::vector<Case> cases = {
        // Authored red: the first switch on the first frame makes it green.
        {1, 5, {{0.02f, "G"}, {2.5f, "G"}, {4.9f, "G"}, {5.1f, "R+line"}, {9.9f, "R+line"}, {10.1f, "G"}, {17.5f, "R+line"}}},
        {0, 5, {{0.02f, "R+line"}, {4.9f, "R+line"}, {5.1f, "G"}, {10.1f, "R+line"}}},
        {0, 8, {{7.9f, "R+line"}, {8.1f, "G"}, {15.9f, "G"}, {16.1f, "R+line"}}},
    };
    std::vector<TrafficSignalController*> signals;
    for (size_t i = 0; i < cases.size(); ++i)
        signals.push_back(makeSignal(cases[i].authored, Signals::Red, cases[i].phase, {float(i) * 20, 0, 0}));
    std::vector<std::pair<float, size_t>> samples;
    for (size_t i = 0; i < cases.size(); ++i)
        for (size_t j = 0; j < cases[i].looks.size(); ++j) samples.push_back({cases[i].looks[j].first, i * 100 + j});
    std::sort(samples.begin(), samples.end());
    for (auto [t, key] : samples) {
        const Case& c = cases[key / 100];
        const std::string& want = c.looks[key % 100].second;
        until(t);
        const TrafficSignalController& s = *signals[key / 100];
        EXPECT_EQ(look(s), want) << "authored " << c.authored << ", phase " << c.phase << " s, at " << t << " s";
        EXPECT_EQ(s.red(), want != "G");
    }
}

TEST_F(TrafficSignalTest, YellowBlinksInHalfSecondsAndNeverChangesItsPhase) {
    TrafficSignalController* s = makeSignal(1, Signals::Yellow);
    s->_goRedLight->setActive(true);  // an authored look that the first half second keeps
    const std::vector<std::pair<float, const char*>> looks = {
        {0.25f, "RY"}, {0.75f, "dark"}, {1.25f, "Y"}, {1.75f, "dark"}, {2.25f, "Y"}, {2.75f, "dark"}, {3.25f, "Y"}};
    for (auto [t, want] : looks) {
        until(t);
        EXPECT_EQ(look(*s), want) << "at " << t << " s";
    }
    EXPECT_EQ(s->Mypos, 1);
}

TEST_F(TrafficSignalTest, ASignalSwitchedOffStopsAndDoesNotRestart) {
    TrafficSignalController* s = makeSignal(1);
    until(1);
    s->gameObject().setActive(false);
    until(12);
    s->gameObject().setActive(true);
    until(24);
    EXPECT_EQ(look(*s), "G");
}

// The truck's zone lights the HUD lamp with the phase of the signal it belongs to;
// leaving darkens it a tenth of a second later.
class SignalLampTest : public TrafficSignalTest {
protected:
    void SetUp() override {
        GameObject* hudObject = world.createObject("HUD");
        hudObject->setActive(false);
        hud = hudObject->addComponent<UI_handlerScript>();
        hud->RedSignal = world.createObject("RedSignal", hudObject);
        hud->Greensignal = world.createObject("GreenSignal", hudObject);
        hud->RedSignal->setActive(false);
        hud->Greensignal->setActive(false);
        hudObject->setActive(true);

        truck = box("Truck", {40, 1, 0}, {2, 2, 5}, false);
        truck->setTag("Player");
        body(truck, true);
        rules = truck->addComponent<GAmeplayScript>();
        until(0.5f);  // past the HUD's instruction panel, which takes the state away
        StaticVAriables::mGameState = eGAME_STATE::GamePlay;
    }
    std::string lamp() const {
        const bool red = hud->RedSignal->activeSelf(), green = hud->Greensignal->activeSelf();
        return red && green ? "both" : red ? "red" : green ? "green" : "dark";
    }
    void truckTo(Vec3 at) { truck->transform().setPosition(at); }

    UI_handlerScript* hud = nullptr;
    GameObject* truck = nullptr;
    GAmeplayScript* rules = nullptr;
};

TEST_F(SignalLampTest, TheLampFollowsThePhaseWhileInsideAndGoesDarkAfterLeaving) {
    makeSignal(1, Signals::Red, 5);  // green until 5.5 s on this clock, then red
    truckTo({0, 1, -10});
    until(0.6f);
    EXPECT_EQ(lamp(), "green");
    EXPECT_TRUE(rules->mbSignal);
    until(5.7f);
    EXPECT_EQ(lamp(), "red") << "the stay rule follows the switch";
    EXPECT_FALSE(rules->mbSignal);

    truckTo({40, 1, -10});
    until(5.76f);
    EXPECT_EQ(lamp(), "red") << "still lit just after leaving";
    until(5.9f);
    EXPECT_EQ(lamp(), "dark");
}

TEST_F(SignalLampTest, EntryOutsideGamePlayWaitsForTheStayRule) {
    makeSignal(0, Signals::Red, 50);  // red
    StaticVAriables::mGameState = eGAME_STATE::Instruction;
    truckTo({0, 1, -10});
    until(0.52f);
    EXPECT_EQ(lamp(), "dark") << "the entry rule lights the lamp only in GamePlay";
    until(0.54f);
    EXPECT_EQ(lamp(), "red") << "the stay rule runs in any state";
}

TEST_F(SignalLampTest, MovingIntoAnotherZoneIsDarkenedOnceThenLitAgain) {
    makeSignal(1, Signals::Red, 50, {0, 0, 0}, "First");    // green
    makeSignal(0, Signals::Red, 50, {0, 0, 60}, "Second");  // red; its zone covers z 34 to 60
    truckTo({0, 1, -10});
    until(0.6f);
    ASSERT_EQ(lamp(), "green");
    truckTo({0, 1, 50});
    until(0.62f);
    EXPECT_EQ(lamp(), "red") << "the other zone's entry";
    // The first zone's exit darkens the lamp 0.1 s later; the second's stay relights it.
    std::string seen;
    for (int i = 0; i < 10; ++i) {
        until(0.64f + 0.02f * i);
        seen += lamp()[0];
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 'd'), 1) << seen;
    EXPECT_EQ(seen.find_first_not_of("rd"), std::string::npos) << seen;
    EXPECT_EQ(seen.back(), 'r') << seen;
    EXPECT_FALSE(rules->mbSignal);
}

// What an AI car on its path does at the line: it stops short of it during red, drives
// on at green, and the truck's zone on the approach does not stop it.
TEST_F(TrafficSignalTest, AnAiCarWaitsAtTheLineDuringRedAndGoesOnGreen) {
    struct Lane {
        int authored;  // 0: red for the first 8 s, 1: green
        float x;
        PathMover* mover = nullptr;
        GameObject* car = nullptr;
    };
    Lane lanes[] = {{0, 0}, {1, 30}};
    for (Lane& l : lanes) {
        makeSignal(l.authored, Signals::Red, 8, {l.x, 0, 0});
        GameObject* end = world.createObject("End");
        end->transform().setPosition({l.x, 0, 80});
        l.car = box("AiCar", {l.x, 0.7f, -30}, {1.8f, 1.4f, 4.2f}, false);
        l.car->setTag("AICARS");
        body(l.car, true);
        l.mover = l.car->addComponent<PathMover>();
        l.mover->waypoints = {end};
        l.mover->speed = 10;
        l.mover->loop = false;
        l.mover->sensorOffset = 2.1f;
    }
    until(7.5f);
    const float front = lanes[0].car->transform().position().z + 2.1f;
    EXPECT_LT(front, 0.25f) << "ran the red light";
    EXPECT_GT(front, -6.0f) << "stopped too far from the line: it saw something else";
    EXPECT_TRUE(lanes[0].mover->blocked());
    EXPECT_GT(lanes[1].car->transform().position().z, 20) << "stopped on green: the truck's zone must not be seen";
    until(14);
    EXPECT_GT(lanes[0].car->transform().position().z, 20) << "did not go on at green";
}

}  // namespace
