/*
 * Turns a controller's JSON into parameters, clips, states and transitions that refer to one
 * another by vector index. load() resolves a path, checks its cache and hands the text to parse(),
 * which builds parameters and clips first, then states, then the default state and transitions,
 * because the later sections look up indices in the earlier ones. Problems are gathered as
 * messages through Parser and reading goes on where it can, so one run shows many mistakes. If a
 * message was recorded, the result is null.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/DataFile.h"
#include "platform/app/Log.h"

namespace eng {

namespace {

using json = nlohmann::json;

std::filesystem::path animationsDir() { return std::filesystem::path(TRUCKGAME_ASSET_DIR) / "animations"; }

// Regular files only and of a sane size: a FIFO would block, a device read forever.
bool readText(const std::filesystem::path& path, std::string& out) { return DataFile::read(path, out, 16u << 20).empty(); }

// Checks JSON values while converting them, and appends a message to the caller's list for each
// problem. The list is held by reference, so it must outlive the Parser, and it may already hold
// messages from earlier values.
class Parser {
public:
    Parser(std::string label, std::vector<std::string>& errors) : label_(std::move(label)), errors_(errors) {}

    void error(const std::string& where, const std::string& what) {
        errors_.push_back(label_ + ": " + where + ": " + what);
    }

    // Catches misspelt optional fields, which would otherwise be ignored. Pass an object: on an
    // array the iterator's key() throws, so callers test is_object() first.
    void allowOnly(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : keys) ok = ok || it.key() == k;
            if (!ok) error(where + "." + it.key(), "unknown field");
        }
    }

    bool number(const json& j, const std::string& where, float& out) {
        if (!DataFile::toFloat(j, out)) {
            error(where, "should be a number within float range, got " + DataFile::describe(j));
            return false;
        }
        return true;
    }

    bool floats(const json& j, const std::string& where, size_t n, float* out) {
        if (!j.is_array() || j.size() != n) {
            error(where, "should be an array of " + std::to_string(n) + " numbers, got " + DataFile::describe(j));
            return false;
        }
        bool ok = true;
        // number() stands before `&& ok` so that a bad element does not stop the later ones from
        // being checked: ["a", 1, "b"] gives messages for [0] and [2].
        for (size_t i = 0; i < n; ++i) ok = number(j[i], where + "[" + std::to_string(i) + "]", out[i]) && ok;
        return ok;
    }

    // Succeeds when the error list has not grown since entry, so a problem deep inside a track or
    // event also fails the clip. On failure `c` may be half filled, and the callers discard it.
    bool clip(const json& j, const std::string& where, AnimationClip& c) {
        if (!j.is_object()) {
            error(where, "a clip should be an object");
            return false;
        }
        allowOnly(j, where, {"length", "loop", "tracks", "events"});
        size_t before = errors_.size();
        float lastTime = 0;
        if (j.contains("tracks")) {
            const json& tracks = j["tracks"];
            if (!tracks.is_array()) error(where + ".tracks", "should be an array");
            // The is_array() test is part of the loop condition because size() is nonzero for
            // other JSON types too: a lone number has size 1, and indexing it would throw.
            for (size_t i = 0; tracks.is_array() && i < tracks.size(); ++i) {
                AnimationTrack t;
                // An accepted track has at least one key and rising times, so back() exists and is
                // the latest key.
                if (track(tracks[i], where + ".tracks[" + std::to_string(i) + "]", t)) {
                    lastTime = std::max(lastTime, t.keys.back().time);
                    c.tracks.push_back(std::move(t));
                }
            }
        }
        if (j.contains("events")) {
            const json& events = j["events"];
            if (!events.is_array()) error(where + ".events", "should be an array");
            for (size_t i = 0; events.is_array() && i < events.size(); ++i) {
                std::string w = where + ".events[" + std::to_string(i) + "]";
                const json& e = events[i];
                if (!e.is_object() || !e.contains("method") || !e["method"].is_string() || !e.contains("time")) {
                    error(w, "an event needs a \"time\" and a \"method\" name");
                    continue;
                }
                allowOnly(e, w, {"time", "method", "arg"});
                AnimationEvent ev;
                ev.method = e["method"].get<std::string>();
                if (!number(e["time"], w + ".time", ev.time)) continue;
                if (e.contains("arg")) {
                    const json& a = e["arg"];
                    // Tried in order: bool, 32-bit integer, float, text. So 5 is stored as an
                    // integer, 5.0 as a float, and 3000000000, being above INT32_MAX, as a float.
                    // The unsigned test must precede get<int64_t>(), since 18446744073709551615
                    // would convert to -1 and pass the range test.
                    if (a.is_boolean())
                        ev.arg = a.get<bool>();
                    else if (a.is_number_integer() && !(a.is_number_unsigned() && a.get<uint64_t>() > uint64_t(INT32_MAX)) &&
                             a.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                             a.get<int64_t>() <= std::numeric_limits<int32_t>::max())
                        ev.arg = a.get<int32_t>();
                    else if (float f = 0; a.is_number() && DataFile::toFloat(a, f))
                        ev.arg = f;
                    else if (a.is_string())
                        ev.arg = a.get<std::string>();
                    else
                        error(w + ".arg", "should be a number, bool or string");
                }
                lastTime = std::max(lastTime, ev.time);
                c.events.push_back(std::move(ev));
            }
        }
        // Without a written length a clip ends at its last key or event: keys up to 2 and an event
        // at 2.5 give 2.5. A written length replaces this even when it is shorter.
        c.length = lastTime;
        if (j.contains("length") && number(j["length"], where + ".length", c.length) && c.length < 0)
            error(where + ".length", "must not be negative");
        if (j.contains("loop")) {
            if (j["loop"].is_boolean())
                c.loop = j["loop"].get<bool>();
            else
                error(where + ".loop", "should be true or false");
        }
        return errors_.size() == before;
    }

    // Bad keys are skipped rather than ending the loop, so the rest are still checked, yet a
    // single message makes the whole track fail.
    bool track(const json& j, const std::string& where, AnimationTrack& t) {
        if (!j.is_object()) {
            error(where, "a track should be an object");
            return false;
        }
        allowOnly(j, where, {"path", "property", "interpolation", "keys"});
        size_t before = errors_.size();
        if (j.contains("path")) {
            if (j["path"].is_string())
                t.path = j["path"].get<std::string>();
            else
                error(where + ".path", "should be a child path such as \"Arm/Hook\"");
        }
        // value() falls back to the default only when the key is missing. A value that is not a
        // string makes it throw, which load() turns into an error message.
        std::string prop = j.value("property", std::string());
        if (prop == "position")
            t.property = TrackProperty::Position;
        else if (prop == "rotation")
            t.property = TrackProperty::Rotation;
        else if (prop == "rotationQuat")
            t.property = TrackProperty::RotationQuat;
        else if (prop == "scale")
            t.property = TrackProperty::Scale;
        else
            error(where + ".property", "should be position, rotation, rotationQuat or scale, got " +
                                           (j.contains("property") ? DataFile::describe(j["property"]) : "nothing"));
        if (j.contains("interpolation")) {
            std::string in = j["interpolation"].is_string() ? j["interpolation"].get<std::string>() : "";
            if (in == "linear")
                t.interpolation = KeyInterpolation::Linear;
            else if (in == "step")
                t.interpolation = KeyInterpolation::Step;
            else if (in == "smooth")
                t.interpolation = KeyInterpolation::Smooth;
            else
                error(where + ".interpolation", "should be linear, step or smooth, got " + DataFile::describe(j["interpolation"]));
        }
        if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
            error(where + ".keys", "needs at least one key [time, [values]]");
            return false;
        }
        size_t width = t.property == TrackProperty::RotationQuat ? 4 : 3;
        const json& keys = j["keys"];
        for (size_t i = 0; i < keys.size(); ++i) {
            std::string w = where + ".keys[" + std::to_string(i) + "]";
            const json& k = keys[i];
            if (!k.is_array() || k.size() != 2) {
                error(w, "a key should be [time, [values]], got " + DataFile::describe(k));
                continue;
            }
            AnimationKey key;
            float v[4] = {0, 0, 0, 1};
            if (!number(k[0], w + "[0]", key.time) || !floats(k[1], w + "[1]", width, v)) continue;
            // Compared with the last accepted key, not the previous entry in the file. Times 0, 2,
            // 1, 1.5 give two messages, as 1 and 1.5 are both below 2. Equal times are rejected
            // too.
            if (!t.keys.empty() && key.time <= t.keys.back().time) {
                error(w, "times must increase from key to key");
                continue;
            }
            key.value = {v[0], v[1], v[2]};
            // In a three-number track w keeps its preset 1, so `rotation` is just the raw numbers
            // normalised, not a conversion of Euler degrees; the angles are in `value`. For
            // rotationQuat, [0, 0, 0, 2] becomes [0, 0, 0, 1].
            key.rotation = Quat{v[0], v[1], v[2], v[3]}.normalized();
            t.keys.push_back(key);
        }
        return errors_.size() == before && !t.keys.empty();
    }

private:
    std::string label_;
    std::vector<std::string>& errors_;
};

// Returns the clip's index in c.clips, or -1 once an error has been reported. Clips written in the
// controller win over files. One read from a file is appended, so a second state using it finds it
// in the first loop without reading the file again.
int clipIndex(AnimatorController& c, const std::string& name, Parser& p, const std::string& where,
              const std::filesystem::path& clipDir, const std::vector<std::string>& brokenClips) {
    for (size_t i = 0; i < c.clips.size(); ++i)
        if (c.clips[i].name == name) return static_cast<int>(i);
    // Already reported where the clip is written.
    for (const std::string& b : brokenClips)
        if (b == name) return -1;
    std::filesystem::path file = clipDir / (name + ".json");
    std::string text;
    if (!readText(file, text)) {
        p.error(where, "unknown clip '" + name + "' (not in \"clips\", no file " + file.string() + ")");
        return -1;
    }
    // The clip file gets its own list and label, and its messages are then wrapped in the state's
    // position: "animations/truck.json: states.Idle.clip: idle.json: (clip).length: must not be
    // negative".
    std::vector<std::string> fileErrors;
    Parser fp(file.filename().string(), fileErrors);
    json j;
    const std::string why = DataFile::parseJson(text, j, 64);
    AnimationClip clip;
    clip.name = name;
    if (!why.empty())
        fp.error("(file)", why);
    else
        fp.clip(j, "(clip)", clip);
    if (!fileErrors.empty()) {
        for (auto& e : fileErrors) p.error(where, e);
        return -1;
    }
    c.clips.push_back(std::move(clip));
    return static_cast<int>(c.clips.size() - 1);
}

}  // namespace

// Exact, case-sensitive search that gives -1 when nothing matches. In a transition's `from`, -1
// also means any state, so parse() has to report a failed lookup itself.
int AnimatorController::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Conditions store the returned index, so `parameters` must not be reordered once transitions
// exist.
int AnimatorController::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns null if `errors` is not empty at the end, so pass an empty list: messages left from an
// earlier call would fail a good file. A value of an unexpected type can still throw out of here.
std::shared_ptr<const AnimatorController> AnimatorController::parse(std::string_view text, const std::string& label,
                                                                    std::vector<std::string>& errors,
                                                                    const std::string& clipDir) {
    Parser p(label, errors);
    std::filesystem::path dir = clipDir.empty() ? animationsDir() : std::filesystem::path(clipDir);
    json root;
    if (std::string why = DataFile::parseJson(text, root, 64); !why.empty()) {
        p.error("(file)", why);
        return nullptr;
    }
    if (!root.is_object()) {
        p.error("(file)", "should hold one object");
        return nullptr;
    }
    p.allowOnly(root, "(file)", {"parameters", "defaultState", "states", "transitions", "clips"});
    auto c = std::make_shared<AnimatorController>();
    c->label_ = label;

    if (root.contains("parameters")) {
        const json& ps = root["parameters"];
        if (!ps.is_object()) p.error("parameters", "should be an object of name: type");
        // nlohmann::json keeps object members sorted by name, so indices here and for clips and
        // states below follow the names, not the file: "Walk" written before "Idle" still comes
        // second.
        for (auto it = ps.begin(); ps.is_object() && it != ps.end(); ++it) {
            std::string w = "parameters." + it.key();
            AnimatorParameter param;
            param.name = it.key();
            const json& paramJson = it.value();
            std::string type = paramJson.is_string() ? paramJson.get<std::string>()
                               : paramJson.is_object() && paramJson.contains("type") && paramJson["type"].is_string()
                                   ? paramJson["type"].get<std::string>()
                                   : "";
            if (type == "trigger")
                param.type = AnimatorParamType::Trigger;
            else if (type == "bool")
                param.type = AnimatorParamType::Bool;
            else if (type == "int")
                param.type = AnimatorParamType::Int;
            else if (type == "float")
                param.type = AnimatorParamType::Float;
            else {
                p.error(w, "type should be trigger, bool, int or float, got " + DataFile::describe(paramJson));
                continue;
            }
            if (paramJson.is_object()) {
                p.allowOnly(paramJson, w, {"type", "default"});
                if (paramJson.contains("default")) {
                    const json& d = paramJson["default"];
                    if (d.is_boolean())
                        param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                    else
                        p.number(d, w + ".default", param.defaultValue);
                    // Keeps an int default whole. Halves round away from zero, so 2.5 becomes 3
                    // and -2.5 becomes -3.
                    if (param.type == AnimatorParamType::Int) param.defaultValue = std::round(param.defaultValue);
                }
            }
            c->parameters.push_back(param);
        }
    }

    // Lets clipIndex() stay silent about a clip that was already reported, and keeps it from
    // looking for a file of the same name instead.
    std::vector<std::string> brokenClips;
    if (root.contains("clips")) {
        const json& cs = root["clips"];
        if (!cs.is_object()) p.error("clips", "should be an object of name: clip");
        for (auto it = cs.begin(); cs.is_object() && it != cs.end(); ++it) {
            AnimationClip clip;
            clip.name = it.key();
            if (p.clip(it.value(), "clips." + it.key(), clip))
                c->clips.push_back(std::move(clip));
            else
                brokenClips.push_back(it.key());
        }
    }

    if (!root.contains("states") || !root["states"].is_object() || root["states"].empty()) {
        p.error("states", "needs at least one state");
        return nullptr;
    }
    for (auto it = root["states"].begin(); it != root["states"].end(); ++it) {
        std::string w = "states." + it.key();
        const json& s = it.value();
        AnimatorState state;
        state.name = it.key();
        if (!s.is_object() || !s.contains("clip") || !s["clip"].is_string()) {
            p.error(w + ".clip", "each state needs a clip name");
            continue;
        }
        p.allowOnly(s, w, {"clip", "speed"});
        // A -1 is stored and the state still added, so that transitions naming it do not raise
        // misleading errors. It cannot reach a caller, because each -1 comes with a message and a
        // message makes the result null.
        state.clip = clipIndex(*c, s["clip"].get<std::string>(), p, w + ".clip", dir, brokenClips);
        if (s.contains("speed")) p.number(s["speed"], w + ".speed", state.speed);
        c->states.push_back(std::move(state));
    }

    // With a single state and no "defaultState", the index stays at its initial 0, which is that
    // state.
    if (root.contains("defaultState")) {
        const json& d = root["defaultState"];
        c->defaultState = d.is_string() ? c->findState(d.get<std::string>()) : -1;
        if (c->defaultState < 0) p.error("defaultState", "no state named " + DataFile::describe(d));
    } else if (c->states.size() > 1) {
        p.error("defaultState", "missing; needed when there are several states");
    }

    if (root.contains("transitions")) {
        const json& ts = root["transitions"];
        if (!ts.is_array()) p.error("transitions", "should be an array");
        for (size_t i = 0; ts.is_array() && i < ts.size(); ++i) {
            std::string w = "transitions[" + std::to_string(i) + "]";
            const json& t = ts[i];
            if (!t.is_object()) {
                p.error(w, "should be an object");
                continue;
            }
            p.allowOnly(t, w, {"from", "to", "trigger", "conditions", "exitTime", "duration"});
            AnimatorTransition tr;
            std::string from = t.value("from", std::string());
            // "any" is a reserved word here: it maps to -1 before states are searched, so a state
            // of that name cannot be picked as a source.
            tr.from = from == "any" ? -1 : c->findState(from);
            if (from != "any" && tr.from < 0) p.error(w + ".from", "no state named '" + from + "' (or \"any\")");
            std::string to = t.value("to", std::string());
            tr.to = c->findState(to);
            if (tr.to < 0) p.error(w + ".to", "no state named '" + to + "'");

            // Resolves one condition and appends it to `tr`; on a problem it reports and appends
            // nothing. A null `op` means "==". A null `value` means the file gave none, which is
            // accepted for triggers and bools but not for ints and floats.
            auto addCondition = [&](const std::string& cw, const std::string& name, const json* op, const json* value) {
                AnimatorCondition cond;
                cond.parameter = c->findParameter(name);
                if (cond.parameter < 0) {
                    p.error(cw, "no parameter named '" + name + "'");
                    return;
                }
                AnimatorParamType type = c->parameters[static_cast<size_t>(cond.parameter)].type;
                std::string o = op && op->is_string() ? op->get<std::string>() : "==";
                if (o == "==")
                    cond.op = ConditionOp::Equals;
                else if (o == "!=")
                    cond.op = ConditionOp::NotEqual;
                else if (o == ">" && (type == AnimatorParamType::Int || type == AnimatorParamType::Float))
                    cond.op = ConditionOp::Greater;
                else if (o == "<" && (type == AnimatorParamType::Int || type == AnimatorParamType::Float))
                    cond.op = ConditionOp::Less;
                else {
                    p.error(cw + ".op", "'" + o + "' does not apply to parameter '" + name + "'");
                    return;
                }
                if (type == AnimatorParamType::Trigger) {
                    cond.value = 1;
                    cond.op = ConditionOp::Equals;
                } else if (type == AnimatorParamType::Bool) {
                    if (value && !value->is_boolean()) {
                        p.error(cw + ".value", "should be true or false");
                        return;
                    }
                    // A missing value means true: {"param": "Seated"} is stored as equal to 1, and
                    // with "value": false as equal to 0.
                    cond.value = !value || value->get<bool>() ? 1.0f : 0.0f;
                } else if (!value || !p.number(*value, cw + ".value", cond.value)) {
                    // number() has already reported a value of the wrong type, so only a missing
                    // one needs a message here.
                    if (!value) p.error(cw + ".value", "a number is needed to compare '" + name + "' with");
                    return;
                }
                tr.conditions.push_back(cond);
            };
            // Shorthand that goes through the same checks as a full condition. The parameter need
            // not be a trigger: a bool is taken as "is true", while an int or float is refused for
            // want of a value.
            if (t.contains("trigger")) {
                if (!t["trigger"].is_string())
                    p.error(w + ".trigger", "should be a parameter name");
                else
                    addCondition(w + ".trigger", t["trigger"].get<std::string>(), nullptr, nullptr);
            }
            if (t.contains("conditions")) {
                const json& cs = t["conditions"];
                for (size_t k = 0; cs.is_array() && k < cs.size(); ++k) {
                    std::string cw = w + ".conditions[" + std::to_string(k) + "]";
                    const json& cj = cs[k];
                    if (!cj.is_object() || !cj.contains("param") || !cj["param"].is_string()) {
                        p.error(cw, "a condition needs a \"param\" name");
                        continue;
                    }
                    p.allowOnly(cj, cw, {"param", "op", "value"});
                    addCondition(cw, cj["param"].get<std::string>(), cj.contains("op") ? &cj["op"] : nullptr,
                                 cj.contains("value") ? &cj["value"] : nullptr);
                }
                if (!cs.is_array()) p.error(w + ".conditions", "should be an array");
            }
            if (t.contains("exitTime")) {
                tr.hasExitTime = p.number(t["exitTime"], w + ".exitTime", tr.exitTime);
            }
            if (t.contains("duration") && p.number(t["duration"], w + ".duration", tr.duration) && tr.duration < 0)
                p.error(w + ".duration", "must not be negative");
            // The contains() tests look at what was written, not what was accepted, so a rejected
            // condition does not bring a second message.
            if (tr.conditions.empty() && !tr.hasExitTime && !t.contains("conditions") && !t.contains("trigger"))
                p.error(w, "needs a trigger, conditions or an exitTime, or it would fire every frame");
            c->transitions.push_back(std::move(tr));
        }
    }
    if (!errors.empty()) return nullptr;
    return c;
}

// The cache hands the same const controller to every caller and keeps it alive until the program
// ends. The map has no lock, so calls must not overlap between threads.
std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    std::filesystem::path p(path);
    std::string label = path;
    if (p.is_relative()) {
        // "truck" gets the label "animations/truck.json" and the matching path under the asset
        // directory. An absolute path is used as given, with no extension added.
        if (!p.has_extension()) p += ".json";
        label = "animations/" + p.generic_string();
        p = animationsDir() / p;
    }
    // Normalised as text, so "truck", "truck.json" and "x/../truck" share one entry.
    std::string key = p.lexically_normal().string();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    std::shared_ptr<const AnimatorController> result;
    std::string text;
    if (!readText(p, text)) {
        Log::error(label + ": animation file not found");
    } else {
        std::vector<std::string> errors;
        try {
            // Passing the file's own directory makes separate clips load from beside the
            // controller, also for one in a subdirectory.
            result = parse(text, label, errors, p.parent_path().string());
        } catch (const std::exception& e) {
            // The net under a value whose type was not checked before it was read.
            errors.push_back(label + ": cannot be read: " + e.what());
            result = nullptr;
        }
        for (const auto& e : errors) Log::error(e);
    }
    // Failures are cached too: a missing or broken file is logged once, later calls return null
    // straight away, and correcting the file has no effect until a restart.
    cache[key] = result;
    return result;
}

}  // namespace eng
