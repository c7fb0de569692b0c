/*
 * Turns calls such as moveTo and valueTo into tween records and hands them to the TweenModule of
 * the current world. Each starter picks a kind and a mode and goes through create, which checks
 * the parameters with Reader and fills a TweenInstance. Parameters that do not fit are logged as
 * warnings and the tween is still added; without an object or a module, create returns 0. The stop
 * and count calls go straight to the module and give 0 or false when there is none.
 */
#include "platform/tween/Tween.h"

#include <cctype>
#include <cmath>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace eng {

namespace {

// Callers must handle null. The error is logged once per run, since tween calls may come every
// frame.
TweenModule* tweenModule() {
    World* w = World::current();
    TweenModule* m = w ? w->module<TweenModule>() : nullptr;
    if (!m) {
        static bool told = false;
        if (!told) Log::error("tween: no TweenModule in the world; add it with world.addModule<eng::TweenModule>()");
        told = true;
    }
    return m;
}

bool lowerEquals(std::string_view a, std::string_view b) {
    // Comparing lengths first keeps b[i] in range below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads the parameters, telling the author about each one that does not fit.
class Reader {
public:
    // Holds the parameters by reference, so a Reader must not outlive them; create uses it only
    // within its own call.
    Reader(const TweenParams& p, std::string label) : p_(p), label_(std::move(label)) {}

    void warn(const std::string& what) const { Log::warning("tween " + label_ + ": " + what); }

    // Leaves out untouched when it returns false, so the caller's default stands. A missing
    // parameter is silent; a wrong type, NaN or infinity draws a warning.
    bool number(const char* name, float& out) const {
        const TweenValue* v = p_.find(name);
        if (!v) return false;
        if (!v->isNumber() || !std::isfinite(v->number())) {
            warn(std::string("'") + name + "' should be a number, got " + v->describe());
            return false;
        }
        out = v->number();
        return true;
    }
    bool boolean(const char* name, bool fallback) const {
        const TweenValue* v = p_.find(name);
        if (!v) return fallback;
        if (v->kind() == TweenValue::Kind::Bool) return v->boolean();
        // Numbers count as flags too: 0 is false and anything else true.
        if (v->isNumber()) return v->number() != 0;
        warn(std::string("'") + name + "' should be true or false, got " + v->describe());
        return fallback;
    }
    // The pointer leads into the parameters themselves, so callers copy the text or use it at
    // once.
    const std::string* string(const char* name) const {
        const TweenValue* v = p_.find(name);
        if (!v) return nullptr;
        if (v->kind() != TweenValue::Kind::String) {
            warn(std::string("'") + name + "' should be a name, got " + v->describe());
            return nullptr;
        }
        return &v->string();
    }
    GameObject* object(const char* name) const {
        const TweenValue* v = p_.find(name);
        if (!v) return nullptr;
        // An object value whose object no longer exists is refused just like a value of the wrong
        // type.
        if (v->kind() != TweenValue::Kind::Object || !v->object()) {
            warn(std::string("'") + name + "' should be a live object, got " + v->describe());
            return nullptr;
        }
        return v->object();
    }
    // Derives its keys from the base name: "onstart" also reads "onstarttarget" and
    // "onstartparams". Parts that are not given keep what the callback already holds.
    void callback(const char* base, TweenCallback& cb) const {
        std::string b(base);
        if (const std::string* m = string(base)) cb.method = *m;
        if (p_.has(b + "target")) {
            cb.target = object((b + "target").c_str());
            // Records that a live target was given, separately from the target itself.
            cb.hasTarget = cb.target.get() != nullptr;
        }
        if (const TweenValue* v = p_.find(b + "params")) cb.arg = v->toMethodArg();
    }

private:
    const TweenParams& p_;
    std::string label_;
};

// Used only for the unknown-parameter warning. A parameter newly read in create must be added here
// too, or correct uses of it will be reported.
const char* const kKnown[] = {"x", "y", "z", "position", "scale", "rotation", "amount", "from", "to",
                              "time", "delay", "speed", "easetype", "looptype", "islocal",
                              "ignoretimescale", "name", "onstart", "onstarttarget", "onstartparams",
                              "onupdate", "onupdatetarget", "onupdateparams", "oncomplete",
                              "oncompletetarget", "oncompleteparams"};

}  // namespace

// Shared by all starters. Only value tweens pass an update function; the others leave both empty.
TweenId Tween::create(const char* label, TweenKind kind, TweenMode mode, GameObject* object,
                      const TweenParams& params, std::function<void(float)> onFloat,
                      std::function<void(Vec3)> onVector) {
    // Has to come first, as the label below calls object->path().
    if (!object) {
        Log::error(std::string("tween ") + label + ": no object to tween");
        return 0;
    }
    TweenModule* module = tweenModule();
    if (!module) return 0;

    auto t = std::make_unique<TweenInstance>();
    t->kind = kind;
    t->mode = mode;
    t->label = std::string(label) + " on " + object->path();
    t->object = object;
    t->params = params;
    t->onUpdateFloat = std::move(onFloat);
    t->onUpdateVector = std::move(onVector);
    Reader r(params, t->label);

    // A misspelt name only draws a warning: "tiem" is reported, and time keeps its default.
    for (const auto& [name, value] : params.entries()) {
        bool known = false;
        for (const char* k : kKnown) known = known || lowerEquals(name, k);
        if (!known) r.warn("unknown parameter '" + name + "'");
    }

    r.number("time", t->time);
    // Only time is clamped; delay and speed are stored as given, negative values included.
    if (t->time < 0) t->time = 0;
    r.number("delay", t->delay);
    r.number("speed", t->speed);
    // The default when no easetype is given. An unknown easetype ends up as linear instead,
    // because byName falls back to that.
    t->ease = Ease::byName("easeOutExpo");
    if (const std::string* e = r.string("easetype")) t->ease = Ease::byName(*e);
    if (const std::string* l = r.string("looptype")) {
        if (lowerEquals(*l, "loop"))
            t->loop = TweenLoop::Loop;
        else if (lowerEquals(*l, "pingPong"))
            t->loop = TweenLoop::PingPong;
        else if (!lowerEquals(*l, "none"))
            r.warn("unknown looptype '" + *l + "', using none");
    }
    t->local = r.boolean("islocal", false);
    t->ignoreTimeScale = r.boolean("ignoretimescale", false);
    if (const std::string* n = r.string("name")) t->name = *n;
    r.callback("onstart", t->onStart);
    r.callback("onupdate", t->onUpdate);
    r.callback("oncomplete", t->onComplete);

    if (kind == TweenKind::Value) {
        // A number fills x and leaves y and z at 0. One vector endpoint is enough to mark the
        // whole tween as a vector: from 2 to (4, 5, 6) starts at (2, 0, 0).
        auto endpoint = [&](const char* name, Vec3& out) {
            const TweenValue* v = params.find(name);
            if (!v) {
                r.warn(std::string("'") + name + "' is missing; using 0");
            } else if (v->isNumber()) {
                out = {v->number(), 0, 0};
            } else if (v->kind() == TweenValue::Kind::Vector) {
                out = v->vector();
                t->vectorValue = true;
            } else {
                r.warn(std::string("'") + name + "' should be a number or a vector, got " + v->describe());
            }
        };
        endpoint("from", t->valueFrom);
        endpoint("to", t->valueTo);
    } else {
        // By tweens read "amount" whatever their kind; To and From read the key named after the
        // kind.
        const char* whole = mode == TweenMode::By ? "amount"
                            : kind == TweenKind::Move  ? "position"
                            : kind == TweenKind::Scale ? "scale"
                                                       : "rotation";
        bool any = false;
        if (const TweenValue* v = params.find(whole)) {
            if (v->kind() == TweenValue::Kind::Vector) {
                t->given = v->vector();
                // The flags mark which axes the caller gave; a whole vector gives all three.
                t->axes[0] = t->axes[1] = t->axes[2] = true;
                any = true;
            } else if (v->kind() == TweenValue::Kind::Object && v->object() && mode != TweenMode::By) {
                // The object is stored rather than its current values, and given is left alone. By
                // tweens do not get here: an object there falls through to the warning.
                t->givenObject = v->object();
                t->useObject = true;
                any = true;
            } else {
                r.warn(std::string("'") + whole + "' should be a vector" +
                       (mode == TweenMode::By ? "" : " or an object") + ", got " + v->describe());
            }
        }
        // Single axes are read after the whole vector and override it: position (1, 2, 3) with y =
        // 9 gives (1, 9, 3). With x = 3 alone, only the first flag is set. When an object is the
        // goal, they are not read at all.
        if (!t->useObject) {
            float* out[3] = {&t->given.x, &t->given.y, &t->given.z};
            const char* axis[3] = {"x", "y", "z"};
            for (int i = 0; i < 3; ++i)
                if (r.number(axis[i], *out[i])) {
                    t->axes[i] = true;
                    any = true;
                }
        }
        // This is only a warning: the tween still goes to the module, with no axis marked.
        if (!any) r.warn(std::string("nothing to tween: give '") + whole + "' or 'x', 'y', 'z'");
    }
    // The module takes ownership of the record here and supplies the id.
    return module->add(std::move(t));
}

TweenId Tween::moveTo(GameObject* o, const TweenParams& p) {
    return create("moveTo", TweenKind::Move, TweenMode::To, o, p, {}, {});
}
// From uses the same "position" key as To; only the stored mode differs.
TweenId Tween::moveFrom(GameObject* o, const TweenParams& p) {
    return create("moveFrom", TweenKind::Move, TweenMode::From, o, p, {}, {});
}
// Takes "amount" or single axes. A "position" given here passes the name check but is not read, so
// on its own it ends in the "nothing to tween" warning.
TweenId Tween::moveBy(GameObject* o, const TweenParams& p) {
    return create("moveBy", TweenKind::Move, TweenMode::By, o, p, {}, {});
}
TweenId Tween::scaleTo(GameObject* o, const TweenParams& p) {
    return create("scaleTo", TweenKind::Scale, TweenMode::To, o, p, {}, {});
}
TweenId Tween::scaleFrom(GameObject* o, const TweenParams& p) {
    return create("scaleFrom", TweenKind::Scale, TweenMode::From, o, p, {}, {});
}
TweenId Tween::scaleBy(GameObject* o, const TweenParams& p) {
    return create("scaleBy", TweenKind::Scale, TweenMode::By, o, p, {}, {});
}
// The rotation values are stored as given; no unit is converted on the way.
TweenId Tween::rotateTo(GameObject* o, const TweenParams& p) {
    return create("rotateTo", TweenKind::Rotate, TweenMode::To, o, p, {}, {});
}
TweenId Tween::rotateFrom(GameObject* o, const TweenParams& p) {
    return create("rotateFrom", TweenKind::Rotate, TweenMode::From, o, p, {}, {});
}
TweenId Tween::rotateBy(GameObject* o, const TweenParams& p) {
    return create("rotateBy", TweenKind::Rotate, TweenMode::By, o, p, {}, {});
}
// The overload decides which update function is set, while the endpoints decide separately whether
// the value counts as a vector.
TweenId Tween::valueTo(GameObject* o, const TweenParams& p, std::function<void(float)> onUpdate) {
    return create("valueTo", TweenKind::Value, TweenMode::To, o, p, std::move(onUpdate), {});
}
TweenId Tween::valueTo(GameObject* o, const TweenParams& p, std::function<void(Vec3)> onUpdate) {
    return create("valueTo", TweenKind::Value, TweenMode::To, o, p, {}, std::move(onUpdate));
}

int Tween::stop(GameObject* object) {
    // The module is looked up before the object is tested, so a missing module is reported even
    // for a null object.
    TweenModule* m = tweenModule();
    return m && object ? m->stop(object) : 0;
}

int Tween::stopByName(GameObject* object, const std::string& name) {
    TweenModule* m = tweenModule();
    return m && object ? m->stopByName(object, name) : 0;
}

bool Tween::stop(TweenId id) {
    TweenModule* m = tweenModule();
    // False when there is no module, otherwise the module's own answer for this id.
    return m && m->stop(id);
}

int Tween::count(const GameObject* object) {
    TweenModule* m = tweenModule();
    // A null object counts as having no tweens.
    return m && object ? m->count(object) : 0;
}

}  // namespace eng
