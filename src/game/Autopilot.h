#pragma once
// Plays a level through the player's own inputs: it clicks buttons where they are
// on screen and drives with the keys, or with fingers on the on-screen controls
// when the route says "controls": "touch", following a route authored per level
// (assets/autopilot/level_<N>.json). It only reads the game's state to decide
// what to press and to report the result.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace eng {
class GameObject;
class World;
struct ScriptedFrame;
}  // namespace eng

class Autopilot {
public:
    struct Step {
        enum class Kind { Click, Wait, WaitActive, Drive, StopAt, Hold, WaitLevelEnd, ExpectLevelOpen, Screenshot };
        Kind kind = Kind::Wait;
        std::string name;                 // Click / WaitActive: object name or "Parent/Child"; Screenshot: file
        bool complete = true;             // WaitLevelEnd: the outcome wanted
        int32_t value = 0;                // ExpectLevelOpen: level
        float seconds = 0;                // Wait / Hold; timeout of the others
        std::vector<eng::Vec2> points;    // Drive: x, z; StopAt: one point
        float speed = 20;                 // km/h
        float within = 4;                 // metres
        std::vector<std::string> keys;    // Hold
        bool careful = true;              // Drive / StopAt: keep behind the traffic ahead
        float corner = 10;                // Drive: km/h through the sharpest bends
    };

    // Reads a route file; null with `error` naming the file and step on failure.
    static std::unique_ptr<Autopilot> load(const std::string& path, int level, std::string& error);
    // The same from the text of a route; `path` names it in errors. {"include": "file"} steps
    // read another route, named relative to this one, in their place.
    static std::unique_ptr<Autopilot> parse(const std::string& text, const std::string& path, int level, std::string& error,
                                            int depth = 0);
    static std::string defaultRoute(const std::string& assetDir, int level);

    // Called after every frame: queues the next frame's input. False once the run is over.
    bool afterFrame(eng::World& world);
    int exitCode() const { return exitCode_; }
    const std::string& summary() const { return summary_; }

private:
    void finish(int code, const std::string& outcome, eng::World& world);
    // A route that plays on after a level's end names itself ("loop") and waits for the end itself.
    bool playsOn() const { return !name_.empty(); }
    bool runStep(eng::World& world, eng::ScriptedFrame& frame);
    bool clickButton(eng::World& world, const std::string& name, int& phase, eng::ScriptedFrame& frame);
    bool dismissPopups(eng::World& world, eng::ScriptedFrame& frame);
    bool drive(eng::World& world, eng::ScriptedFrame& frame, eng::Vec2 target, float speed, bool careful);
    // Keys, or a finger on the matching on-screen control in a touch route.
    void press(eng::World& world, eng::ScriptedFrame& frame, eng::Key key);
    eng::GameObject* truck(eng::World& world) const;
    float trafficAhead(eng::World& world, eng::GameObject& truck) const;
    float bendSpeed(eng::World& world, const Step& step) const;
    static constexpr float kTrafficLook = 30;  // metres
    static constexpr float kTrafficStop = 9;

    int level_ = 1;
    std::string file_;
    std::string name_;
    std::string failure_;  // why a route check failed, for the result line
    std::vector<Step> steps_;
    // Pop-up buttons a player would tap away whenever they show up (help pages).
    std::vector<std::string> dismiss_;
    int dismissPhase_ = 0;
    size_t current_ = 0;
    double stepStarted_ = -1;
    size_t pointIndex_ = 0;
    int clickPhase_ = 0;
    int coinsBefore_ = 0;
    double startTime_ = -1;
    float timeLimit_ = 600;
    double endSeen_ = -1;
    int steerPhase_ = 0;
    bool touch_ = false;
    eng::Vec3 lastTruckPosition_;
    int exitCode_ = 2;
    bool done_ = false;
    std::string summary_;
};
