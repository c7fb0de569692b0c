/*
 * Keeps the registered classes, structs and enums and answers lookups on them. Registration runs
 * in static initialisers, whose order across source files is not fixed, so each table lives in a
 * function-local static built on first use. Field and method lookups on a class walk to its bases
 * through ClassInfo::base, and an unknown name gives null or false, not an error. The methodArgTo
 * functions convert arguments for methods called by name.
 */
#include "platform/core/Reflection.h"

#include <mutex>

#include "platform/core/Component.h"

namespace eng {

ENG_ENUM(ArgKind, {"None", 0}, {"Int", 1}, {"Float", 2}, {"Bool", 3}, {"String", 4});

namespace {
std::unordered_map<std::type_index, std::vector<std::pair<std::string, int32_t>>>& enumTable() {
    static std::unordered_map<std::type_index, std::vector<std::pair<std::string, int32_t>>> table;
    return table;
}
}  // namespace

// Without the matching callback or element it falls back to cppName. Lists nest, as in "list of
// list of float".
std::string TypeDesc::describe() const {
    if (kind == FieldKind::List && element) return "list of " + element->describe();
    if (kind == FieldKind::Struct && structInfo) return structInfo()->name;
    if (kind == FieldKind::ComponentRef && refClass) return "reference to " + refClass()->name;
    return cppName;
}

void EnumRegistry::add(std::type_index type, std::vector<std::pair<std::string, int32_t>> values) {
    // A second registration of the same type replaces the first.
    enumTable()[type] = std::move(values);
}

const std::vector<std::pair<std::string, int32_t>>* EnumRegistry::values(std::type_index type) {
    auto it = enumTable().find(type);
    return it == enumTable().end() ? nullptr : &it->second;
}

// out is written on success alone, so a default set by the caller survives an unknown name.
bool EnumRegistry::parse(std::type_index type, const std::string& name, int32_t& out) {
    if (auto* v = values(type))
        for (auto& [n, value] : *v)
            if (n == name) {
                out = value;
                return true;
            }
    return false;
}

// If two names share a value, the one listed first wins; a value without a name comes back as its
// number.
std::string EnumRegistry::name(std::type_index type, int32_t value) {
    if (auto* v = values(type))
        for (auto& [n, val] : *v)
            if (val == value) return n;
    return std::to_string(value);
}

const FieldInfo* StructInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

std::string describe(const MethodArg& arg) {
    switch (arg.index()) {
        case 1: return std::to_string(std::get<int32_t>(arg));
        case 2: return std::to_string(std::get<float>(arg));
        case 3: return std::get<bool>(arg) ? "true" : "false";
        case 4: return "\"" + std::get<std::string>(arg) + "\"";
        default: return "(none)";
    }
}

// A float loses its fraction (2.9 gives 2, -2.9 gives -2) and a bool becomes 1 or 0. An empty
// argument or a string is refused and leaves v untouched.
bool methodArgToInt(const MethodArg& a, int32_t& v) {
    if (auto* i = std::get_if<int32_t>(&a)) return v = *i, true;
    if (auto* f = std::get_if<float>(&a)) return v = static_cast<int32_t>(*f), true;
    if (auto* b = std::get_if<bool>(&a)) return v = *b ? 1 : 0, true;
    return false;
}
// Refuses a bool, just as methodArgToBool() refuses a float.
bool methodArgToFloat(const MethodArg& a, float& v) {
    if (auto* f = std::get_if<float>(&a)) return v = *f, true;
    if (auto* i = std::get_if<int32_t>(&a)) return v = static_cast<float>(*i), true;
    return false;
}
bool methodArgToBool(const MethodArg& a, bool& v) {
    if (auto* b = std::get_if<bool>(&a)) return v = *b, true;
    if (auto* i = std::get_if<int32_t>(&a)) return v = *i != 0, true;
    return false;
}

const FieldInfo* ClassInfo::field(std::string_view n) const {
    // Starts at the class itself, so a derived field hides a base field of the same name.
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& f : c->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(const std::string& n) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        auto it = c->methods.find(n);
        if (it != c->methods.end()) return &it->second;
    }
    return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->allFields();
    for (auto& f : fields) out.push_back(&f);
    return out;
}

// A class counts as deriving from itself. Comparing addresses is enough, since each type has one
// ClassInfo.
bool ClassInfo::derivesFrom(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

ClassInfo& ClassRegistry::info(std::type_index type) {
    auto& slot = byType_[type];
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->type = type;
    }
    return *slot;
}

const ClassInfo* ClassRegistry::byName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void ClassRegistry::setName(ClassInfo& info, const std::string& name) {
    // A class is first named after its typeid and renamed by its builder, so the old key has to
    // go. The test on it->second spares an entry that another class has taken since.
    if (!info.name.empty()) {
        auto it = byName_.find(info.name);
        if (it != byName_.end() && it->second == &info) byName_.erase(it);
    }
    info.name = name;
    byName_[name] = &info;
}

StructInfo& ClassRegistry::structInfo(std::type_index type) {
    auto& slot = structs_[type];
    if (!slot) slot = std::make_unique<StructInfo>();
    return *slot;
}

std::vector<const ClassInfo*> ClassRegistry::all() const {
    std::vector<const ClassInfo*> out;
    // Comes out in hash order, so callers must not rely on the sequence.
    for (auto& [t, i] : byType_) out.push_back(i.get());
    return out;
}

}  // namespace eng
