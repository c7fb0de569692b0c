/*
 * Plays the game from a JSON route by feeding scripted keys and touches to the input module. load
 * and parse turn the file and its includes into a flat list of steps; afterFrame then runs once
 * per frame, checking for the level's end, the time limit and popups before it gives the current
 * step to runStep. A step returns true when done, and one that ends wrongly also fills failure_.
 * finish closes the run with exit code 0 for complete, 1 for failed or 2 for given up.
 */
#include "game/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "gameplay/AI_Followrscript.h"
#include "ingame_ui/LevelCompletePage.h"
#include "ingame_ui/LevelFailPage.h"
#include "levels/IngameManager.h"
#include "levels/LevelManagerScript.h"
#include "menu/UpgradePage.h"
#include "platform/app/DataFile.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PathMover.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "state/StaticVAriables.h"
#include "state/StoreManager.h"

using namespace eng;

namespace {

// Searches depth first and skips an inactive child with everything below it. The root itself is
// not tested, neither for its name nor for being active.
GameObject* activeBelow(GameObject* root, const std::string& name) {
    for (GameObject* c : root->children()) {
        if (!c->activeSelf()) continue;
        if (c->name() == name) return c;
        if (GameObject* f = activeBelow(c, name)) return f;
    }
    return nullptr;
}

// "Name", or "Page/Name" for the first active Name anywhere below the active Page:
// pages share button names, and an overlay's BACK lies over the page's own.
GameObject* findActiveNamed(World& world, const std::string& name) {
    // Only the first slash splits. Without one, or with one at the very start, the whole string
    // goes to the world search.
    const size_t slash = name.find('/');
    if (slash == std::string::npos || slash == 0) return world.find(name);
    GameObject* parent = world.find(name.substr(0, slash));
    return parent ? activeBelow(parent, name.substr(slash + 1)) : nullptr;
}

// Text of every active Text under `root`, joined by " | ", for the result line.
void collectTexts(GameObject* root, std::string& out) {
    // An inactive object hides its whole subtree, so texts the player cannot see stay out.
    if (!root->activeInHierarchy()) return;
    if (auto* t = root->getComponent<Text>()) {
        if (!t->text.empty()) out += (out.empty() ? "" : " | ") + t->text;
    }
    for (GameObject* c : root->children()) collectTexts(c, out);
}

// How the level ended, as the result page on screen shows it (or the level run's flags,
// which are set before the page opens): 1 complete, -1 failed, 0 not yet.
int levelOutcome() {
    // A null page counts as not shown, so this works before the pages exist. Complete is tested
    // first and wins if both ends are flagged.
    auto shown = [](Component* page) { return page && page->gameObject().activeInHierarchy(); };
    if (IngameManager::IsLevelComplete || shown(LevelCompletePage::Obj.get())) return 1;
    if (IngameManager::IsLevelFail || shown(LevelFailPage::Obj.get())) return -1;
    return 0;
}

}  // namespace

// Asset folder "assets" and level 3 give "assets/autopilot/level_3.json".
std::string Autopilot::defaultRoute(const std::string& assetDir, int level) {
    return assetDir + "/autopilot/level_" + std::to_string(level) + ".json";
}

// Returns null with error filled when the route cannot be used. DataFile answers with the reason,
// so an empty string means success; the cap of 4u << 20 is 4,194,304 bytes.
std::unique_ptr<Autopilot> Autopilot::load(const std::string& path, int level, std::string& error) {
    std::string text;
    // A route is a few kilobytes; the cap keeps a wrong path from reading a huge file.
    if (std::string why = DataFile::read(path, text, 4u << 20); !why.empty()) {
        error = path + ": cannot open the autopilot route: " + why;
        return nullptr;
    }
    return parse(text, path, level, error);
}

// Calls itself for includes, with depth counting the nesting. Problems inside the try block are
// thrown and turned into error plus null at the end, so a half-read route does not get out.
std::unique_ptr<Autopilot> Autopilot::parse(const std::string& text, const std::string& path, int level, std::string& error,
                                            int depth) {
    nlohmann::json doc;
    if (std::string why = DataFile::parseJson(text, doc, 32); !why.empty()) {
        error = path + ": " + why;
        return nullptr;
    }
    auto ap = std::make_unique<Autopilot>();
    ap->level_ = level;
    ap->file_ = path;
    try {
        if (!doc.is_object()) throw std::runtime_error("expected an object with \"steps\"");
        // Times, speeds and distances: a number of at least 0 that a float holds.
        auto amount = [](const nlohmann::json& j, const char* key, float def, const std::string& where) {
            auto it = j.find(key);
            // A missing key takes the default; a present but wrong one is an error.
            if (it == j.end()) return def;
            // Anything that is not a number becomes -1 and fails the range test. The test is
            // written as a negation so that NaN, which fails both comparisons, is refused too.
            double d = it->is_number() ? it->get<double>() : -1;
            if (!(d >= 0 && d <= 1e9)) throw std::runtime_error(where + ": \"" + key + "\" must be a number from 0 to 1e9");
            return float(d);
        };
        ap->timeLimit_ = amount(doc, "timeLimit", 600.0f, path);
        if (doc.contains("dismiss")) ap->dismiss_ = doc["dismiss"].get<std::vector<std::string>>();
        if (doc.contains("name")) {
            ap->name_ = doc["name"].get<std::string>();
            if (ap->name_.empty()) throw std::runtime_error("\"name\" must not be empty");
        }
        // at throws when the key is missing, so a route without steps is refused.
        const auto& steps = doc.at("steps");
        if (!steps.is_array()) throw std::runtime_error("\"steps\" must be a list");
        for (size_t i = 0; i < steps.size(); ++i) {
            const auto& s = steps[i];
            const std::string where = path + ": steps[" + std::to_string(i) + "]";
            if (!s.is_object()) throw std::runtime_error(where + ": a step is an object");
            Step st;
            auto points = [&](const nlohmann::json& j) {
                if (!j.is_array()) throw std::runtime_error(where + ": expected a list of points [x, z]");
                for (const auto& p : j) {
                    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                        !(std::fabs(p[0].get<double>()) <= 1e6 && std::fabs(p[1].get<double>()) <= 1e6))
                        throw std::runtime_error(where + ": a point is [x, z], each within 1e6");
                    // A point's second number is world z, although it is stored in the vector's y.
                    st.points.push_back({p[0].get<float>(), p[1].get<float>()});
                }
            };
            // The first key found in this chain decides the kind, so a step with both "include"
            // and "click" is an include. Keys match whole: "waitActive" is not taken for "wait".
            if (s.contains("include")) {
                // Bounded, so a route that includes itself is refused rather than read forever.
                if (depth >= 4) throw std::runtime_error(where + ": includes nest deeper than 4");
                const std::string file = s["include"].get<std::string>();
                // Relative includes start from the including file's folder: "routes/a.json" naming
                // "b.json" reads "routes/b.json". A name that begins with a slash is used as it
                // stands.
                const std::string dir = path.find('/') == std::string::npos ? "" : path.substr(0, path.rfind('/') + 1);
                const std::string inner = file.empty() || file[0] == '/' ? file : dir + file;
                std::string innerText, why;
                if (!(why = DataFile::read(inner, innerText, 4u << 20)).empty())
                    throw std::runtime_error(where + ": cannot read the included route " + inner + ": " + why);
                // Only the steps and dismiss names of the included route are taken over; its own
                // name and time limit are dropped.
                auto part = parse(innerText, inner, level, why, depth + 1);
                if (!part) throw std::runtime_error(where + ": " + why);
                for (Step& inc : part->steps_) ap->steps_.push_back(std::move(inc));
                for (const std::string& d : part->dismiss_)
                    if (std::find(ap->dismiss_.begin(), ap->dismiss_.end(), d) == ap->dismiss_.end()) ap->dismiss_.push_back(d);
                // The included steps are already in the list, so the empty step made for this
                // entry must not be added.
                continue;
            } else if (s.contains("waitLevelEnd")) {
                st.kind = Step::Kind::WaitLevelEnd;
                const std::string want = s["waitLevelEnd"].get<std::string>();
                if (want != "complete" && want != "failed")
                    throw std::runtime_error(where + ": \"waitLevelEnd\" is \"complete\" or \"failed\"");
                st.complete = want == "complete";
                // In most kinds seconds is the timeout; for wait and hold it is the length of the
                // step itself.
                st.seconds = amount(s, "timeout", 400.0f, where);
            } else if (s.contains("expectLevelOpen")) {
                st.kind = Step::Kind::ExpectLevelOpen;
                st.value = s["expectLevelOpen"].get<int32_t>();
                if (st.value < 1 || st.value > 15) throw std::runtime_error(where + ": levels are 1 to 15");
                st.seconds = amount(s, "timeout", 10.0f, where);
            } else if (s.contains("screenshot")) {
                st.kind = Step::Kind::Screenshot;
                st.name = s["screenshot"].get<std::string>();
                if (st.name.empty()) throw std::runtime_error(where + ": \"screenshot\" names a file");
            } else if (s.contains("click")) {
                st.kind = Step::Kind::Click;
                st.name = s["click"].get<std::string>();
                st.seconds = amount(s, "timeout", 30.0f, where);
            } else if (s.contains("wait")) {
                st.kind = Step::Kind::Wait;
                st.seconds = amount(s, "wait", 0.0f, where);
            } else if (s.contains("waitActive")) {
                st.kind = Step::Kind::WaitActive;
                st.name = s["waitActive"].get<std::string>();
                st.seconds = amount(s, "timeout", 60.0f, where);
            } else if (s.contains("drive")) {
                st.kind = Step::Kind::Drive;
                points(s["drive"]);
                st.speed = amount(s, "speed", 20.0f, where);
                st.within = amount(s, "within", 4.0f, where);
                st.seconds = amount(s, "timeout", 240.0f, where);
                st.corner = amount(s, "corner", 10.0f, where);
                if (s.contains("careful")) {
                    if (!s["careful"].is_boolean()) throw std::runtime_error(where + ": careful is true or false");
                    st.careful = s["careful"].get<bool>();
                }
            } else if (s.contains("stopAt")) {
                st.kind = Step::Kind::StopAt;
                // The single point is wrapped in a list to pass the same check as drive: [12, 40]
                // becomes [[12, 40]].
                points(nlohmann::json::array({s["stopAt"]}));
                st.speed = amount(s, "speed", 8.0f, where);
                st.within = amount(s, "within", 1.5f, where);
                st.seconds = amount(s, "timeout", 120.0f, where);
            } else if (s.contains("hold")) {
                st.kind = Step::Kind::Hold;
                st.keys = s["hold"].get<std::vector<std::string>>();
                st.seconds = amount(s, "seconds", 1.0f, where);
            } else {
                throw std::runtime_error(where + ": unknown step (click, wait, waitActive, drive, stopAt, hold, include, "
                                                 "waitLevelEnd, expectLevelOpen, screenshot)");
            }
            // With no points a drive step would count as finished on its first frame.
            if (st.kind == Step::Kind::Drive && st.points.empty()) throw std::runtime_error(where + ": drive needs points");
            // Key names are checked at load, so a misspelt one stops the route before play begins.
            for (const std::string& k : st.keys)
                if (keyFromName(k) == Key::Unknown) throw std::runtime_error(where + ": unknown key '" + k + "'");
            ap->steps_.push_back(std::move(st));
        }
    } catch (const std::exception& e) {
        // Step messages already start with the path, as in "a.json: steps[2]: ..."; it is put in
        // front only where it is missing.
        error = std::string(e.what()).find(path) == 0 ? e.what() : path + ": " + e.what();
        return nullptr;
    }
    return ap;
}

GameObject* Autopilot::truck(World& world) const { return world.findWithTag("Player"); }

void Autopilot::finish(int code, const std::string& outcome, World&) {
    // From here on afterFrame returns false at once, so the result is printed a single time.
    done_ = true;
    exitCode_ = code;
    const int coinsAfter = StoreManager::GET_COINS();
    std::string line = "autopilot: " + (playsOn() ? name_ : "level " + std::to_string(level_)) + " " + outcome +
                       " coins " + std::to_string(coinsBefore_) + " -> " + std::to_string(coinsAfter);
    // A run that plays on reports progress across levels. A single level reports its stars,
    // counted as 0 unless it was completed.
    if (playsOn())
        line += " unlocked " + std::to_string(eng::Preferences::instance().getInt(StoreManager::LEVELS_UNLOCK)) +
                " truck " + std::to_string(UpgradePage::CurrentTruck);
    else
        line += " stars " + std::to_string(code == 0 ? StaticVAriables::_iStarNo : 0);
    if (!failure_.empty()) line += " (" + failure_ + ")";
    // Game time and where the truck ended: two runs of one route must agree to the digit.
    char where[96];
    const Vec3 p = lastTruckPosition_;  // the truck itself is gone once the level has ended
    std::snprintf(where, sizeof where, " time %.2f truck %.3f %.3f %.3f", Time::time(), p.x, p.y, p.z);
    line += where;
    if (code == 1) {
        // What the fail page tells the player.
        if (GameObject* page = LevelFailPage::Obj ? &LevelFailPage::Obj->gameObject() : nullptr) {
            std::string texts;
            collectTexts(page, texts);
            line += " page \"" + texts + "\"";
        }
    }
    summary_ = line;
    std::printf("%s\n", line.c_str());
    // Flushed so that the result is out even if the process ends right after.
    std::fflush(stdout);
    Log::info(line);
}

// Returns true while the run goes on and false once it is over. The order matters: the level's end
// is looked at before the time limit, and popups before the current step.
bool Autopilot::afterFrame(World& world) {
    if (done_) return false;
    const double now = Time::unscaledTime();
    // A negative start time marks the first call. The coins are noted here too, so the result line
    // compares against the balance before the first step.
    if (startTime_ < 0) {
        startTime_ = Time::unscaledTime();
        coinsBefore_ = StoreManager::GET_COINS();
    }
    // Kept up to date while the truck exists, because finish needs it afterwards.
    if (GameObject* t = truck(world)) lastTruckPosition_ = t->transform().position();
    // The level's end: give the result page a moment to pay and show itself.
    if (const int outcome = playsOn() ? 0 : levelOutcome(); outcome != 0) {
        // The first sighting starts a wait of three seconds. While endSeen_ is set no further
        // steps run, so the route stops driving once the level is decided.
        if (endSeen_ < 0) endSeen_ = Time::unscaledTime();
        if (Time::unscaledTime() - endSeen_ > 3.0) {
            finish(outcome > 0 ? 0 : 1, outcome > 0 ? "complete" : "failed", world);
            return false;
        }
    }
    // Unscaled time keeps counting when game time is slowed or paused, so a run stuck on a paused
    // page still ends.
    if (Time::unscaledTime() - startTime_ > timeLimit_) {
        std::printf("autopilot: gave up after %.0f s at step %zu of %s\n", timeLimit_, current_, file_.c_str());
        finish(2, "gave up", world);
        return false;
    }
    auto* input = world.module<InputModule>();
    if (!input) {
        finish(2, "gave up (no input module)", world);
        return false;
    }
    // Begins empty every frame; a key or finger stays down only while a step adds it again.
    ScriptedFrame frame;
    // TRUCKGAME_AUTOPILOT_TRACE=1 logs where the truck is once a second, for authoring routes.
    static const bool trace = std::getenv("TRUCKGAME_AUTOPILOT_TRACE") != nullptr;
    // Counts frames, so the interval is one second at 60 frames per second.
    if (trace && Time::frameCount() % 60 == 0)
        if (GameObject* t = truck(world)) {
            Vec3 p = t->transform().position();
            auto* vc = t->getComponent<VehicleController>();
            auto* follower = t->getComponent<AI_Followrscript>();
            // A gear, clock or objective is printed as found; gear and clock show -1 when their
            // component is not there.
            Log::info("autopilot: step " + std::to_string(current_) + " truck at " + std::to_string(p.x) + ", " +
                      std::to_string(p.z) + " heading " + std::to_string(t->transform().eulerAngles().y) + " speed " +
                      std::to_string(vc ? vc->speedKmh() : 0) + " gear " + std::to_string(vc ? vc->gear() : -1) +
                      " state " + std::to_string(static_cast<int>(StaticVAriables::mGameState)) + " time " +
                      std::to_string(Time::time()) + " clock " +
                      std::to_string(IngameManager::Instance ? IngameManager::Instance->GamePlayTimer : -1) +
                      " objective " + std::to_string(LevelManagerScript::GamePlayTimer) + " fuel " +
                      std::to_string(IngameManager::FuelAmount) + " fines " + std::to_string(IngameManager::FineAmount) +
                      (IngameManager::isTimeUP ? " time-up" : "") +
                      (IngameManager::isoutofFuel ? " out-of-fuel" : "") +
                      (IngameManager::isGoodsFallDown ? " goods-down" : "") +
                      (follower && follower->T_targetAI ? " gap " + std::to_string(follower->mfTotalDIstance) : ""));
        }
    // A popup takes the whole frame: the step behind it does not run, though its clock goes on.
    if (dismissPopups(world, frame)) {
        input->script().push(std::move(frame));
        return true;
    }
    if (current_ < steps_.size() && endSeen_ < 0) {
        // A negative stepStarted_ means the step has not begun. Point index and click phase are
        // reset here, so nothing carries over from the step before.
        if (stepStarted_ < 0) {
            stepStarted_ = now;
            pointIndex_ = 0;
            clickPhase_ = 0;
        }
        if (runStep(world, frame)) {
            ++current_;
            stepStarted_ = -1;
            // A step that finished with the wrong result ends the run now instead of waiting for a
            // timeout.
            if (!failure_.empty()) {
                finish(1, "failed", world);
                return false;
            }
            // Only a run that plays on ends with its last step. Otherwise empty frames follow
            // until the level ends or the time limit is reached.
            if (playsOn() && current_ == steps_.size()) {
                finish(0, "complete", world);
                return false;
            }
        } else if (steps_[current_].kind != Step::Kind::Wait && steps_[current_].kind != Step::Kind::Hold &&
                   now - stepStarted_ > steps_[current_].seconds) {
            // Reached only by kinds whose seconds is a timeout; wait and hold end by their own
            // clock.
            GameObject* t = truck(world);
            Vec3 p = t ? t->transform().position() : Vec3{};
            std::printf("autopilot: step %zu of %s timed out with the truck at (%.1f, %.1f, %.1f)\n", current_,
                        file_.c_str(), p.x, p.y, p.z);
            finish(2, "gave up", world);
            return false;
        }
    }
    // Pushed even when empty, since an empty frame is what lets go of keys and fingers.
    input->script().push(std::move(frame));
    return true;
}

// Adds this frame's input to frame and returns true once the step is done. False means call again
// next frame, until afterFrame's timeout steps in.
bool Autopilot::runStep(World& world, ScriptedFrame& frame) {
    const Step& st = steps_[current_];
    const double elapsed = Time::unscaledTime() - stepStarted_;
    switch (st.kind) {
        case Step::Kind::Wait: return elapsed >= st.seconds;
        case Step::Kind::Hold:
            for (const std::string& k : st.keys) frame.keys.push_back(keyFromName(k));
            return elapsed >= st.seconds;
        case Step::Kind::WaitActive: return findActiveNamed(world, st.name) != nullptr;
        case Step::Kind::Click: return clickButton(world, st.name, clickPhase_, frame);
        case Step::Kind::WaitLevelEnd: {
            const int outcome = levelOutcome();
            if (outcome == 0) return false;
            const bool complete = outcome > 0;
            // The step is done either way; a mismatch is left in failure_, and afterFrame closes
            // the run as failed.
            if (complete != st.complete) failure_ = std::string("the level ended ") + (complete ? "complete" : "failed");
            return true;
        }
        case Step::Kind::ExpectLevelOpen: {
            // As the player sees it: the level's button shows no padlock.
            GameObject* lock = findActiveNamed(world, "Level" + std::to_string(st.value) + "/Lock");
            auto* image = lock ? lock->getComponent<UiImage>() : nullptr;
            // No padlock image found means the level page is not up yet, so the step keeps looking
            // until its timeout.
            if (!image) return false;
            if (image->enabled()) failure_ = "level " + std::to_string(st.value) + " still shows its padlock";
            return true;
        }
        case Step::Kind::Screenshot:
            // Without a render module the step passes with no picture, so routes also run without
            // drawing.
            if (auto* render = world.module<RenderModule>()) render->screenshotNextFrame(st.name);
            return true;
        case Step::Kind::Drive: {
            // Several close points can be passed in one frame. With within at 4 and the truck at
            // (0, 0), the points (0, 2) and (0, 3.5) are both skipped and (0, 30) becomes the
            // target.
            while (pointIndex_ < st.points.size()) {
                GameObject* t = truck(world);
                if (!t) return false;
                Vec3 p = t->transform().position();
                Vec2 target = st.points[pointIndex_];
                // Distance is measured on the ground plane: target.y is compared with z, and
                // height plays no part.
                float d = std::hypot(target.x - p.x, target.y - p.z);
                if (d > st.within) break;
                ++pointIndex_;
            }
            if (pointIndex_ >= st.points.size()) return true;
            drive(world, frame, st.points[pointIndex_], std::min(st.speed, bendSpeed(world, st)), st.careful);
            return false;
        }
        case Step::Kind::StopAt: {
            GameObject* t = truck(world);
            if (!t) return false;
            Vec3 p = t->transform().position();
            float d = std::hypot(st.points[0].x - p.x, st.points[0].y - p.z);
            auto* vc = t->getComponent<VehicleController>();
            // The absolute value makes rolling backwards count as moving.
            float speed = vc ? std::fabs(vc->speedKmh()) : 0;
            if (d <= st.within) {
                // Being near is not enough: the brake is held until the truck has slowed to 0.3
                // km/h, and only then is the step done.
                if (speed > 0.3f) press(world, frame, Key::Down);
                return speed <= 0.3f;
            }
            // Slow down as the spot comes near.
            float want = std::min(st.speed, std::max(3.0f, d * 1.5f));
            // The wanted speed falls by 1.5 km/h per metre: 4 m away gives 6 km/h. The floor of 3
            // keeps the truck rolling over the last metres instead of stalling short of the spot.
            drive(world, frame, st.points[0], want, st.careful);
            return false;
        }
    }
    return true;
}

// Press on one frame, lift on the next: a click as a finger makes it. True once lifted.
bool Autopilot::clickButton(World& world, const std::string& name, int& phase, ScriptedFrame& frame) {
    // Phase 1 means the finger went down last frame. Adding no touch now is the lift, which
    // completes the click.
    if (phase == 1) {
        phase = 0;
        return true;
    }
    GameObject* o = findActiveNamed(world, name);
    auto* button = o ? o->getComponent<Button>() : nullptr;
    auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
    // A button that is hidden, disabled or not yet there is no error; the caller tries again next
    // frame.
    if (!button || !rt || !button->interactable || !button->isActiveAndEnabled()) return false;
    UiRect r = rt->screenRect();
    frame.touches.push_back({1, Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}});
    phase = 1;
    // False although the button is pressed, as the click is complete only after the lift; callers
    // can tell from phase.
    return false;
}

// Returns true when a popup used this frame. The tap takes two: in the first clickButton puts the
// finger down and sets dismissPhase_ to 1, in the second the phase goes back to 0 and the
// untouched frame lifts it.
bool Autopilot::dismissPopups(World& world, ScriptedFrame& frame) {
    for (const std::string& name : dismiss_) {
        if (dismissPhase_ == 1 || findActiveNamed(world, name)) {
            if (dismissPhase_ == 1) {
                dismissPhase_ = 0;  // finger lifted this frame
                return true;
            }
            // A popup whose button cannot be tapped yet leaves the phase at 0, and the next name
            // gets its turn.
            if (clickButton(world, name, dismissPhase_, frame)) return true;
            if (dismissPhase_ == 1) {
                Log::info("autopilot: tapping " + name + " away");
                return true;
            }
        }
    }
    return false;
}

// Slows for the bend at the next point as a driver does: the sharper the bend, the slower,
// from 25 m before it. The first point of the next step is not known here, so a step
// that ends in a corner should end with a slow step of its own.
float Autopilot::bendSpeed(World& world, const Step& st) const {
    // At the last point there is no way out to measure, so the step's own speed stands.
    if (pointIndex_ + 1 >= st.points.size()) return st.speed;
    GameObject* t = truck(world);
    if (!t) return st.speed;
    const Vec3 p = t->transform().position();
    // These vectors hold world x and z; the truck's height is left out.
    const Vec2 here{p.x, p.z}, at = st.points[pointIndex_], next = st.points[pointIndex_ + 1];
    const Vec2 in{at.x - here.x, at.y - here.y}, out{next.x - at.x, next.y - at.y};
    const float d = in.length();
    // Below a millimetre a leg has no usable direction, and the division that follows would blow
    // up.
    if (d > 25 || d < 1e-3f || out.length() < 1e-3f) return st.speed;
    const float cosBend = (in.x * out.x + in.y * out.y) / (d * out.length());
    // Rounding can push the cosine slightly past 1 or -1, where acos gives NaN; the clamp prevents
    // that.
    const float bend = std::acos(std::clamp(cosBend, -1.0f, 1.0f)) * kRad2Deg;
    // Slight bends are taken at full speed. From 20 degrees on the formula applies: 60 degrees
    // gives 22 - 8.4 = 13.6 km/h, and from about 86 degrees the default corner speed of 10 is the
    // larger value and takes over.
    if (bend < 20) return st.speed;
    // 45 degrees: 16 km/h; 90 degrees and more: the step's corner speed (10 km/h unless it says).
    return std::min(st.speed, std::max(st.corner, 22.0f - bend * 0.14f));
}

// Metres to the nearest AI car in the truck's path, from its front bumper.
float Autopilot::trafficAhead(World& world, GameObject& t) const {
    PhysicsModule* physics = PhysicsModule::find(world);
    // kTrafficLook doubles as the answer for a clear road, and drive treats it as no traffic.
    if (!physics) return kTrafficLook;
    const Vec3 fwd = t.transform().forward();
    const Vec3 right = t.transform().right();
    const Vec3 front = t.transform().position() + fwd * 3.9f + Vec3::up() * 1.0f;
    auto* body = t.getComponent<Rigidbody>();
    // Passed to the raycast so that the truck's own body is not taken for an obstacle.
    const BodyId self = body ? body->physicsId() : kNoBody;
    float nearest = kTrafficLook;
    // Five parallel rays 0.9 apart cover a strip 3.6 wide, so a car overlapping only one side of
    // the lane is noticed too.
    for (float side : {-1.8f, -0.9f, 0.0f, 0.9f, 1.8f}) {
        auto hit = physics->physics().raycast(front + right * side, fwd, kTrafficLook, Physics::kDefaultRaycastLayers,
                                              TriggerQuery::Ignore, self);
        // Each ray reports its first hit. If that is something other than an AI car, the ray adds
        // nothing, even with a car behind it.
        Collider* c = hit ? physics->colliderFromId(hit->collider.collider) : nullptr;
        if (!c) continue;
        // The collider may sit on a part of the car, so the tag is looked for up through the
        // parents.
        for (GameObject* o = &c->gameObject(); o; o = o->parent())
            if (o->compareTag("AICARS")) {
                // A car standing back to let the truck by: a driver goes on.
                auto* mover = o->getComponent<PathMover>();
                if (!mover || mover->waitingFor() != self) nearest = std::min(nearest, hit->distance);
                break;
            }
    }
    return nearest;
}

bool Autopilot::drive(World& world, ScriptedFrame& frame, Vec2 target, float speed, bool careful) {
    GameObject* t = truck(world);
    if (!t) return false;
    Vec3 p = t->transform().position();
    Vec3 fwd = t->transform().forward();
    // Angles are measured from +z towards +x, so a positive error means turn right. A target 10
    // ahead and 10 to the right of a truck facing +z gives 45 degrees.
    float want = std::atan2(target.x - p.x, target.y - p.z);
    float have = std::atan2(fwd.x, fwd.z);
    float err = want - have;
    while (err > kPi) err -= 2 * kPi;
    while (err < -kPi) err += 2 * kPi;
    // The error is now the short way round: wanting 170 while heading -170 gives 340, which wraps
    // to -20, a small turn left.
    const float errDeg = err * kRad2Deg;
    // Button steering ramps while held: pulse the key in proportion to the error.
    ++steerPhase_;
    // Steering is pulsed over ten frames: an error of 10 degrees gives a duty of 0.4, so the key
    // is down for 4 of them. From 25 degrees on it is held throughout.
    const float duty = std::min(1.0f, std::fabs(errDeg) / 25.0f);
    const bool steer = std::fabs(errDeg) > 0.6f && (steerPhase_ % 10) < static_cast<int>(duty * 10 + 0.5f);
    if (steer) press(world, frame, errDeg > 0 ? Key::Right : Key::Left);

    auto* vc = t->getComponent<VehicleController>();
    float kmh = vc ? vc->speedKmh() : 0;
    // Slow for sharp turns, and keep behind the traffic ahead as a careful driver does.
    float target_kmh = std::fabs(errDeg) > 35 ? std::min(speed, 10.0f) : speed;
    // The wanted speed shrinks with the gap: 10 m more than kTrafficStop allows 14 km/h, and at
    // kTrafficStop or nearer it is 0.
    if (const float gap = careful ? trafficAhead(world, *t) : kTrafficLook; gap < kTrafficLook)
        target_kmh = std::min(target_kmh, std::max(0.0f, (gap - kTrafficStop) * 1.4f));
    // Between the two limits neither pedal is pressed, which avoids flicking from one to the
    // other. For 20 km/h it accelerates below 18.5 and brakes above 24. When the truck should
    // stand, the brake already comes on above 0.5.
    if (kmh < target_kmh - 1.5f) press(world, frame, Key::Up);
    else if (kmh > target_kmh + (target_kmh < 1 ? 0.5f : 4.0f)) press(world, frame, Key::Down);
    return true;
}

void Autopilot::press(World& world, ScriptedFrame& frame, Key key) {
    // Without touch play the key goes straight into the frame; otherwise it is turned into a
    // finger on the matching control.
    if (!touch_) {
        frame.keys.push_back(key);
        return;
    }
    // One thumb steers, the other works the pedals, as on a phone; clicks use finger 1.
    const bool steering = key == Key::Left || key == Key::Right;
    // Whatever is not Left, Right or Up falls through to the brake; the calls in this file pass
    // only the four arrow keys.
    const char* control = key == Key::Left ? "SteerLeft" : key == Key::Right ? "SteerRight" : key == Key::Up ? "Accelerator" : "Brake";
    GameObject* o = findActiveNamed(world, control);
    auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
    if (!rt) return;  // controls hidden (a page is up): nothing to press
    // Separate finger numbers let steering and a pedal be held in the same frame.
    frame.touches.push_back({steering ? 2 : 3, rt->screenRect().center()});
}
