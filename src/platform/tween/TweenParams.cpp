/*
 * Implements the lookup, comparison and conversion of tween parameters. Entries sit in a small
 * list searched from the front, and set() and find() share one case-blind name test, so a name
 * occurs at most once.
 */
#include "platform/tween/TweenParams.h"

#include <cctype>

#include "platform/core/GameObject.h"

namespace eng {

namespace {

// The casts matter: tolower is undefined for negative values, which a plain char outside ASCII can
// have.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

TweenValue::TweenValue(GameObject* o) : kind_(Kind::Object), object_(o) {}

GameObject* TweenValue::object() const { return object_.get(); }

// Vectors, objects and empty values have no argument form here and give a default MethodArg.
MethodArg TweenValue::toMethodArg() const {
    switch (kind_) {
        case Kind::Float: return number_;
        case Kind::Int: return static_cast<int32_t>(int_);
        case Kind::Bool: return bool_;
        case Kind::String: return string_;
        default: return {};
    }
}

std::string TweenValue::describe() const {
    switch (kind_) {
        case Kind::None: return "nothing";
        case Kind::Float: return "number " + std::to_string(number_);
        case Kind::Int: return "number " + std::to_string(int_);
        case Kind::Bool: return bool_ ? "true" : "false";
        case Kind::String: return "\"" + string_ + "\"";
        case Kind::Vector:
            return "(" + std::to_string(vector_.x) + ", " + std::to_string(vector_.y) + ", " +
                   std::to_string(vector_.z) + ")";
        case Kind::Object: {
            GameObject* o = object_.get();
            return o ? "object " + o->path() : "a destroyed object";
        }
    }
    return "?";
}

// Comparing every field works because the constructors leave unused ones at their defaults. The
// kind counts too, so the int 1 and the float 1 differ.
bool TweenValue::operator==(const TweenValue& o) const {
    return kind_ == o.kind_ && number_ == o.number_ && int_ == o.int_ && bool_ == o.bool_ &&
           string_ == o.string_ && vector_ == o.vector_ && object_ == o.object_;
}

TweenParams::TweenParams(std::initializer_list<std::pair<std::string, TweenValue>> entries) {
    for (const auto& [name, value] : entries) set(name, value);
}

// A repeated name overwrites the value but keeps the first spelling and position: "Time" 1
// followed by "time" 2 leaves one entry, "Time" with 2.
TweenParams& TweenParams::set(std::string name, TweenValue value) {
    for (auto& e : entries_)
        if (sameName(e.first, name)) {
            e.second = std::move(value);
            return *this;
        }
    entries_.emplace_back(std::move(name), std::move(value));
    return *this;
}

const TweenValue* TweenParams::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (sameName(e.first, name)) return &e.second;
    return nullptr;
}

}  // namespace eng
