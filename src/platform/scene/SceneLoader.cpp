/*
 * Builds game objects from JSON text and either activates them or registers them as templates.
 * buildText() parses the text and buildObject() walks the object tree, handing components to
 * loadComponent() and their values to loadValue(), which follows the type descriptions into
 * structs and lists. References are only noted on the way; resolveRefs() fills them in once the
 * objects exist. A Context carries the ids, roots, open references and errors of one build through
 * these steps. Faults are collected instead of stopping at the first, but a single one discards
 * the build.
 */
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "platform/app/DataFile.h"
#include "platform/app/Discard.h"
#include "platform/app/Log.h"
#include "platform/core/World.h"
#include "platform/scene/Templates.h"

namespace eng {

using nlohmann::json;

namespace {

// A reference field that is not filled yet. dst points into a component, possibly into a list
// inside it, so that memory must not move before resolveRefs() runs. where is finished text
// because the Where chain it came from lives on the stack and is gone by then.
struct PendingRef {
    HandleBase* dst;
    const TypeDesc* type;
    const json* refJson;  // inside the document, which outlives the build
    std::string where;
};

// A file with thousands of faults says enough in its first hundred.
constexpr size_t kMaxErrors = 100;

// State of a single buildText() call. desired[i] is the active flag the file wants for roots[i];
// the roots are held inactive during the build, so the flag has to travel separately.
struct Context {
    World& world;
    std::string file;
    std::vector<std::string> errors;
    std::unordered_map<std::string, GameObject*> ids;
    std::vector<GameObject*> roots;
    std::vector<bool> desired;
    std::vector<PendingRef> refs;
    size_t moreErrors = 0;

    void error(const std::string& where, const std::string& what) {
        if (errors.size() < kMaxErrors) errors.push_back(file + ": " + where + ": " + what);
        else ++moreErrors;
    }
};

// Where a value sits ("/Truck: BoxCollider.size[2]"), turned into text only for an error:
// most values have none, and the text costs more than reading them.
struct Where {
    // Null only in the first link, which must then have object set. Links live on the callers'
    // stacks and the texts are views, so a Where may not be kept beyond the call it was made for.
    const Where* parent = nullptr;
    const GameObject* object = nullptr;  // the start of the chain
    std::string_view sep, part;          // ": " and a type, or "." and a field
    size_t index = std::string::npos;    // a list element
    // Recurses to the first link and appends on the way back. The example above has three links:
    // the object with BoxCollider, then size, then index 2.
    std::string str() const {
        std::string out = parent ? parent->str() : object->path();
        if (index != std::string::npos) out += "[" + std::to_string(index) + "]";
        else out.append(sep).append(part);
        return out;
    }
};

using namespace std::string_view_literals;

bool readFloat(const json& j, float& out) { return DataFile::toFloat(j, out); }

// A whole number within int32, written as 5 or 5.0.
bool readInt(const json& j, int32_t& out) {
    // Unsigned comes first because the library also reports such a number as an integer, and
    // reading it as int64_t could wrap: 18446744073709551615 would become -1 and pass the range
    // check below.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max())) return false;
        out = int32_t(j.get<uint64_t>());
        return true;
    }
    if (j.is_number_integer()) {
        int64_t v = j.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        out = int32_t(v);
        return true;
    }
    if (!j.is_number_float()) return false;
    double d = j.get<double>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. 5.0
    // passes; 5.5 fails the floor test.
    if (!(d >= double(std::numeric_limits<int32_t>::min()) && d <= double(std::numeric_limits<int32_t>::max())) ||
        d != std::floor(d))
        return false;
    out = int32_t(d);
    return true;
}

// Reads minN to maxN numbers into out, which needs room for maxN, and puts the count in n. On
// failure out may be half written, so callers read into a local array and copy it on success.
bool readNumbers(const json& j, float* out, size_t minN, size_t maxN, size_t& n) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
    n = j.size();
    for (size_t i = 0; i < n; ++i)
        if (!readFloat(j[i], out[i])) return false;
    return true;
}

// Leaves v untouched on failure. In the object form an axis left out is 0, so {"y": 2} gives (0,
// 2, 0).
bool readVec3(const json& j, Vec3& v) {
    float f[3] = {0, 0, 0};
    size_t n;
    if (j.is_object()) {
        static const char* axes[] = {"x", "y", "z"};
        size_t found = 0;
        for (int i = 0; i < 3; ++i)
            if (auto it = j.find(axes[i]); it != j.end()) {
                if (!readFloat(*it, f[i])) return false;
                ++found;
            }
        // Known axes were counted, so a difference means an unknown key: {"x": 1, "w": 2} finds 1
        // of 2 and is refused.
        if (found != j.size()) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    if (!readNumbers(j, f, 3, 3, n)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readColor(const json& j, Color& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        int v[4] = {255, 255, 255, 255};
        // The '#' shifts the digit pairs by one: i = 2 reads s[3] and s[4] into v[1]. "#ff8000"
        // gives 255, 128, 0 and keeps the 255 already in v[3].
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            v[i / 2] = hi * 16 + lo;
        }
        c = Color::rgb8(v[0], v[1], v[2], v[3]);
        return true;
    }
    float f[4] = {1, 1, 1, 1};
    size_t n;
    if (!readNumbers(j, f, 3, 4, n)) return false;
    c = {f[0], f[1], f[2], n == 4 ? f[3] : 1.0f};
    return true;
}

void loadValue(Context& ctx, const TypeDesc& t, void* dst, const json& j, const Where& where);

// Writes the keys of j to the fields of the same name in dst. An unknown name is reported without
// stopping the others, and fields the file does not mention keep the value they had.
void loadFields(Context& ctx, const json& j, const Where& where, const std::string& typeName,
                const std::function<const FieldInfo*(const std::string&)>& field, void* dst) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const FieldInfo* f = field(key);
        if (!f) {
            ctx.error(where.str(), typeName + " has no field '" + key + "'");
            continue;
        }
        loadValue(ctx, *f->type, f->address(dst), it.value(), Where{&where, nullptr, "."sv, key});
    }
}

void loadStruct(Context& ctx, const StructInfo& s, void* dst, const json& j, const Where& where) {
    if (!j.is_object()) {
        ctx.error(where.str(), "expected a " + s.name + " record (a JSON object), got " + DataFile::describe(j));
        return;
    }
    loadFields(ctx, j, where, s.name, [&s](const std::string& k) { return s.field(k); }, dst);
}

// dst must point to storage of the type that t.kind names, since the casts below cannot check it.
// Structs and lists come back here for their fields and elements, one Where link deeper each time.
void loadValue(Context& ctx, const TypeDesc& t, void* dst, const json& j, const Where& where) {
    auto bad = [&](const std::string& expected) {
        ctx.error(where.str(), "expected " + expected + ", got " + DataFile::describe(j));
    };
    switch (t.kind) {
        case FieldKind::Int:
            if (!readInt(j, *static_cast<int32_t*>(dst))) bad("an integer within 32 bits");
            break;
        case FieldKind::Float:
            if (!readFloat(j, *static_cast<float*>(dst))) bad("a number within float range");
            break;
        case FieldKind::Bool:
            if (j.is_boolean()) *static_cast<bool*>(dst) = j.get<bool>();
            else bad("true or false");
            break;
        case FieldKind::String:
            if (j.is_string()) *static_cast<std::string*>(dst) = j.get<std::string>();
            else bad("a text");
            break;
        case FieldKind::Enum: {
            int32_t v = 0;
            // A whole number is stored without a look at the names; a text has to be one the
            // registry knows for this enumeration.
            if (j.is_number() && readInt(j, v)) *static_cast<int32_t*>(dst) = v;
            else if (j.is_string() && EnumRegistry::parse(t.enumType, j.get_ref<const std::string&>(), v))
                *static_cast<int32_t*>(dst) = v;
            else {
                std::string names;
                if (auto* vals = EnumRegistry::values(t.enumType))
                    for (auto& [n, val] : *vals) names += (names.empty() ? "" : ", ") + n;
                bad("one of " + (names.empty() ? std::string("the enumeration's numbers") : names));
            }
            break;
        }
        case FieldKind::Vec2: {
            float f[2];
            size_t n;
            if (readNumbers(j, f, 2, 2, n)) *static_cast<Vec2*>(dst) = {f[0], f[1]};
            else bad("[x, y]");
            break;
        }
        case FieldKind::Vec3:
            if (!readVec3(j, *static_cast<Vec3*>(dst))) bad("[x, y, z]");
            break;
        case FieldKind::Quat: {
            float f[4];
            size_t n;
            // Three numbers are Euler angles and skip the size test, so [0, 0, 0] is a valid
            // rotation. Four are normalized, which four zeros would not allow.
            if (readNumbers(j, f, 3, 4, n) && (n == 3 || std::fabs(f[0]) + std::fabs(f[1]) + std::fabs(f[2]) + std::fabs(f[3]) > 1e-6f))
                *static_cast<Quat*>(dst) = n == 3 ? Quat::euler(f[0], f[1], f[2]) : Quat{f[0], f[1], f[2], f[3]}.normalized();
            else bad("Euler degrees [x, y, z] or a non-zero quaternion [x, y, z, w]");
            break;
        }
        case FieldKind::Color:
            if (!readColor(j, *static_cast<Color*>(dst))) bad("a colour [r, g, b, a] or \"#rrggbb\"");
            break;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            // null clears the reference at once. The other forms wait, because the target may come
            // later in the file; only the presence of a key is checked here, its value in
            // resolveObject().
            if (j.is_null()) static_cast<HandleBase*>(dst)->reset();
            else if (j.is_object() && (j.contains("ref") || j.contains("path") || j.contains("template")))
                ctx.refs.push_back({static_cast<HandleBase*>(dst), &t, &j, where.str()});
            else bad("a reference {\"ref\": id}, {\"path\": \"A/B\"}, {\"template\": name} or null");
            break;
        case FieldKind::Struct: loadStruct(ctx, *t.structInfo(), dst, j, where); break;
        case FieldKind::List:
            if (!j.is_array()) {
                bad("a list");
                break;
            }
            // Sized once, before the elements are read: a reference inside an element leaves its
            // address in ctx.refs, and a later resize could move it.
            t.listResize(dst, j.size());
            for (size_t i = 0; i < j.size(); ++i)
                loadValue(ctx, *t.element, t.listAt(dst, i), j[i], Where{&where, nullptr, {}, {}, i});
            break;
    }
}

void loadComponent(Context& ctx, GameObject* obj, const json& cj, size_t index) {
    auto where = [&] { return obj->path() + ": components[" + std::to_string(index) + "]"; };
    auto typeIt = cj.is_object() ? cj.find("type") : cj.end();
    if (typeIt == cj.end() || !typeIt->is_string()) {
        ctx.error(where(), "a component needs a \"type\" text");
        return;
    }
    const std::string& type = typeIt->get_ref<const std::string&>();
    const ClassInfo* info = ClassRegistry::instance().byName(type);
    if (!info) {
        ctx.error(where(), "unknown component type '" + type + "'");
        return;
    }
    Component* c = obj->addComponent(*info);
    if (!c) {
        ctx.error(where(), "component type '" + type + "' cannot be created");
        return;
    }
    const Where at{nullptr, obj, ": "sv, type};
    for (auto it = cj.begin(); it != cj.end(); ++it) {
        const std::string_view key = it.key();
        if (key == "type"sv) continue;
        // Goes through the component's own setter and is not looked up among the fields of its
        // class.
        if (key == "enabled"sv) {
            if (it.value().is_boolean()) c->setEnabled(it.value().get<bool>());
            else ctx.error(at.str() + ".enabled", "expected true or false");
            continue;
        }
        const FieldInfo* f = info->field(key);
        if (!f) {
            ctx.error(at.str(), type + " has no field '" + it.key() + "'");
            continue;
        }
        loadValue(ctx, *f->type, f->address(static_cast<Component*>(c)), it.value(), Where{&at, nullptr, "."sv, key});
    }
}

GameObject* buildObject(Context& ctx, const json& oj, GameObject* parent, bool& desiredActive);

// Applies only the keys that are present, so a template's copy keeps its own values for the rest.
// The active flag goes to desiredActive, not to the object, because the caller decides when it may
// take effect.
void applyCommon(Context& ctx, GameObject* o, const json& oj, bool& desiredActive) {
    // The path is only needed for an error; most objects have none.
    auto where = [o](const char* field) { return o->path() + field; };
    Vec3 v;
    for (auto it = oj.begin(); it != oj.end(); ++it) {
        const std::string_view key = it.key();
        const json& value = it.value();
        if (key == "name"sv || key == "components"sv || key == "children"sv || key == "template"sv) {
            continue;  // read by buildObject
        } else if (key == "id"sv) {
            // emplace() leaves an existing entry alone, so the first object keeps a duplicate id.
            if (!value.is_string()) ctx.error(where(".id"), "expected a text");
            else if (!ctx.ids.emplace(value.get<std::string>(), o).second)
                ctx.error(where(".id"), "duplicate id '" + value.get<std::string>() + "'");
        } else if (key == "tag"sv) {
            if (value.is_string()) o->setTag(value.get<std::string>());
            else ctx.error(where(".tag"), "expected a text");
        } else if (key == "layer"sv) {
            int32_t layer = -1;
            if (readInt(value, layer) && layer >= 0 && layer < 32) o->setLayer(layer);
            else ctx.error(where(".layer"), "expected an integer 0..31, got " + DataFile::describe(value));
        } else if (key == "active"sv) {
            if (value.is_boolean()) desiredActive = value.get<bool>();
            else ctx.error(where(".active"), "expected true or false");
        } else if (key == "position"sv) {
            if (readVec3(value, v)) o->transform().setLocalPosition(v);
            else ctx.error(where(".position"), "expected [x, y, z], got " + DataFile::describe(value));
        } else if (key == "rotation"sv) {
            if (readVec3(value, v)) o->transform().setLocalEulerAngles(v);
            else ctx.error(where(".rotation"), "expected Euler degrees [x, y, z], got " + DataFile::describe(value));
        } else if (key == "scale"sv) {
            if (readVec3(value, v)) o->transform().setLocalScale(v);
            else ctx.error(where(".scale"), "expected [x, y, z], got " + DataFile::describe(value));
        } else {
            ctx.error(where(""), "unknown key '" + it.key() + "'");
        }
    }
}

// Builds the object, then its components and its children depth first; returns null when the
// object itself cannot be made. A root is left inactive and its flag goes back through
// desiredActive, to be applied after the build. A child gets its flag here, because the inactive
// root above it keeps it from waking.
GameObject* buildObject(Context& ctx, const json& oj, GameObject* parent, bool& desiredActive) {
    auto parentPath = [parent] { return parent ? parent->path() : std::string(); };
    if (!oj.is_object()) {
        ctx.error(parent ? parentPath() : "/", "an object entry must be a JSON object");
        return nullptr;
    }
    const auto nameIt = oj.find("name"), templateIt = oj.find("template");
    std::string name = nameIt != oj.end() && nameIt->is_string() ? nameIt->get<std::string>() : "";
    GameObject* o = nullptr;
    desiredActive = true;
    if (templateIt != oj.end()) {
        if (!templateIt->is_string()) {
            ctx.error(parentPath() + "/" + name, "\"template\" must be a template name");
            return nullptr;
        }
        const std::string& tname = templateIt->get_ref<const std::string&>();
        GameObject* original = Templates::load(ctx.world, tname);
        if (!original) {
            ctx.error(parentPath() + "/" + (name.empty() ? tname : name), "template '" + tname + "' could not be loaded");
            return nullptr;
        }
        // Instantiated under an inactive holder so that nothing wakes before the scene is complete.
        GameObject* holder = parent;
        GameObject* tempHolder = nullptr;
        if (!holder) {
            tempHolder = ctx.world.createObject("(loading)");
            tempHolder->setActive(false);
            holder = tempHolder;
        }
        o = ctx.world.instantiate(*original, holder);
        if (!o) {
            if (tempHolder) ctx.world.destroyImmediate(tempHolder);
            return nullptr;
        }
        // Read before the copy is switched off below, so an inactive template stays inactive
        // unless the file sets the flag.
        desiredActive = o->activeSelf();
        // The order matters: the copy is made inactive before it leaves the inactive holder, and
        // it leaves before the holder is destroyed, which could otherwise take the copy along.
        if (tempHolder) {
            o->setActive(false);
            o->setParent(nullptr, false);
            ctx.world.destroyImmediate(tempHolder);
        }
        if (!name.empty()) o->setName(std::move(name));
    } else {
        if (name.empty()) ctx.error(parentPath() + "/?", "an object needs a \"name\"");
        o = ctx.world.createObject(std::move(name), parent);
        if (!parent) o->setActive(false);
    }
    applyCommon(ctx, o, oj, desiredActive);
    if (parent) o->setActive(desiredActive);

    // Each entry adds a component, also on a template's copy: nothing here looks for one of the
    // same type that the copy already has.
    if (auto csIt = oj.find("components"); csIt != oj.end()) {
        const json& cs = *csIt;
        if (!cs.is_array()) ctx.error(o->path() + ".components", "expected a list");
        else
            for (size_t i = 0; i < cs.size(); ++i) loadComponent(ctx, o, cs[i], i);
    }
    if (auto chIt = oj.find("children"); chIt != oj.end()) {
        const json& ch = *chIt;
        if (!ch.is_array()) ctx.error(o->path() + ".children", "expected a list");
        else
            for (const json& cj : ch) {
                // Not read afterwards: the child has a parent, so the call applies the flag
                // itself.
                bool childActive = true;
                buildObject(ctx, cj, o, childActive);
            }
    }
    return o;
}

// When several keys are present, template wins over ref, and ref over path. The path branch relies
// on loadValue() queuing only objects that have one of the three keys, since [] on a const JSON
// object needs the key to exist.
GameObject* resolveObject(Context& ctx, const json& refJson, const std::string& where) {
    // A template's original: the scene holds no copy of it, and a copy is made when the game needs one.
    if (auto it = refJson.find("template"); it != refJson.end()) {
        if (!it->is_string()) {
            ctx.error(where, "\"template\" must be a template name");
            return nullptr;
        }
        GameObject* original = Templates::load(ctx.world, it->get<std::string>());
        if (!original) ctx.error(where, "template '" + it->get<std::string>() + "' could not be loaded");
        return original;
    }
    if (refJson.contains("ref")) {
        if (!refJson["ref"].is_string()) {
            ctx.error(where, "\"ref\" must be an id text");
            return nullptr;
        }
        auto it = ctx.ids.find(refJson["ref"].get<std::string>());
        if (it == ctx.ids.end()) {
            ctx.error(where, "no object with id '" + refJson["ref"].get<std::string>() + "' in this file");
            return nullptr;
        }
        return it->second;
    }
    if (!refJson["path"].is_string()) {
        ctx.error(where, "\"path\" must be a text");
        return nullptr;
    }
    std::string path = refJson["path"].get<std::string>();
    // The leading slash is optional. "/Truck/Body/Wheel" gives first = "Truck" and a find() of
    // "Body/Wheel"; for "Truck" alone the root itself is the target.
    std::string_view p = path;
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    size_t slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    // Root names may repeat, so when one root lacks the rest of the path the next of that name is
    // tried.
    for (GameObject* r : ctx.roots)
        if (r->name() == first) {
            GameObject* f = slash == std::string_view::npos ? r : r->find(p.substr(slash + 1));
            if (f) return f;
        }
    ctx.error(where, "no object at path '" + path + "' in this file");
    return nullptr;
}

// Must run after the last object is built, so that references can point forward in the file. One
// that fails is reported and the rest are still tried.
void resolveRefs(Context& ctx) {
    for (auto& r : ctx.refs) {
        GameObject* target = resolveObject(ctx, *r.refJson, r.where);
        if (!target) continue;
        if (r.type->kind == FieldKind::ObjectRef) {
            r.dst->assign(target);
            continue;
        }
        const ClassInfo* want = r.type->refClass();
        Component* found = nullptr;
        // With two matching components the first in the target's list is taken.
        for (auto& c : target->components())
            if (want->isInstance && want->isInstance(c.get())) {
                found = c.get();
                break;
            }
        if (!found) ctx.error(r.where, target->path() + " has no " + want->name + " component");
        else r.dst->assign(found);
    }
}

}  // namespace

// Every parse adds to it, so a load learns what the templates it read cost.
double SceneLoader::parsedSecondsTotal = 0;

// Builds without activating. On success the roots come back inactive, with their flags beside
// them; on an error the roots already built are destroyed and the result holds only messages and
// timings.
SceneLoadResult SceneLoader::buildText(World& world, const std::string& text, const std::string& fileLabel) {
    using Clock = std::chrono::steady_clock;
    double& parsedSeconds = parsedSecondsTotal;
    const double parsedBefore = parsedSeconds;
    SceneLoadResult result;
    json doc;
    // The document is thousands of small blocks; freeing them is not the load's business.
    struct DiscardLater {
        // discard is declared after doc and so is destroyed before it, which lets it empty the
        // document on each way out of the function.
        json& doc;
        ~DiscardLater() {
            try {
                Discard::later(std::move(doc));
            } catch (const std::exception&) {
                // Out of memory for the hand-over: it is freed here instead.
            }
        }
    } discard{doc};
    auto parseStart = Clock::now();
    std::string why = DataFile::parseJson(text, doc);
    result.parseSeconds = std::chrono::duration<double>(Clock::now() - parseStart).count();
    parsedSeconds += result.parseSeconds;
    if (!why.empty()) {
        result.errors.push_back(fileLabel + ": " + why);
        return result;
    }

    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        result.errors.push_back(fileLabel + ": expected {\"objects\": [...]} at the top");
        return result;
    }
    Context ctx{world, fileLabel, {}, {}, {}, {}, {}};
    // Lets the catch block tell roots of this build from those the world already had.
    const std::unordered_set<GameObject*> before(world.roots().begin(), world.roots().end());
    try {
        // An entry that gives null is skipped and the loop goes on to find the faults of the
        // others. roots and desired grow together to keep their indexes matched.
        for (const json& oj : doc["objects"]) {
            bool active = true;
            if (GameObject* o = buildObject(ctx, oj, nullptr, active)) {
                ctx.roots.push_back(o);
                ctx.desired.push_back(active);
            }
        }
        resolveRefs(ctx);
    } catch (const std::exception& e) {
        // Every value is checked before it is read; this is the net under a check that was missed.
        ctx.error("/", std::string("cannot be read: ") + e.what());
        // Roots built before the throw that never reached the list.
        for (GameObject* r : world.roots())
            if (!before.count(r) && std::find(ctx.roots.begin(), ctx.roots.end(), r) == ctx.roots.end())
                ctx.roots.push_back(r);
    }
    // Templates parsed during the build add to the same total. With 2.0 s before, 0.5 s for this
    // text and 2.8 s now, they took 0.3 s.
    result.templateParseSeconds = parsedSeconds - parsedBefore - result.parseSeconds;
    // The catch block adds roots without a flag in desired, but it also records an error, so the
    // unmatched lists end here and are not returned.
    if (!ctx.errors.empty()) {
        for (GameObject* r : ctx.roots) world.destroyImmediate(r);
        result.errors = std::move(ctx.errors);
        if (ctx.moreErrors) result.errors.push_back(fileLabel + ": ... and " + std::to_string(ctx.moreErrors) + " more errors");
        return result;
    }
    result.roots = std::move(ctx.roots);
    result.activeFlags = std::move(ctx.desired);
    return result;
}

SceneLoadResult SceneLoader::buildFile(World& world, const std::string& path) {
    std::string text;
    if (std::string why = DataFile::read(path, text); !why.empty()) {
        SceneLoadResult r;
        r.errors.push_back(path + ": cannot read the file: " + why);
        return r;
    }
    return buildText(world, text, path);
}

// Second half of a load: the roots were left inactive, and here they are handed over together with
// the flags from the file.
void SceneLoader::activate(World& world, const SceneLoadResult& built) { world.activateLoaded(built.roots, built.activeFlags); }

// The flag set here matters later: buildObject() takes the active state of a template's copy as
// the default for the entry that uses it.
void SceneLoader::keepAsTemplates(World& world, const SceneLoadResult& built) {
    for (size_t i = 0; i < built.roots.size(); ++i) {
        world.registerTemplate(built.roots[i]);
        built.roots[i]->setActive(built.activeFlags[i]);
    }
}

// On errors neither step is taken, and the caller finds the messages in the result.
SceneLoadResult SceneLoader::loadText(World& world, const std::string& text, const std::string& fileLabel, bool asTemplate) {
    SceneLoadResult r = buildText(world, text, fileLabel);
    if (r.ok()) asTemplate ? keepAsTemplates(world, r) : activate(world, r);
    return r;
}

SceneLoadResult SceneLoader::loadFile(World& world, const std::string& path, bool asTemplate) {
    SceneLoadResult r = buildFile(world, path);
    if (r.ok()) asTemplate ? keepAsTemplates(world, r) : activate(world, r);
    return r;
}

}  // namespace eng
