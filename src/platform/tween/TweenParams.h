/*
 * Holds parameters as an ordered list of names with tagged values. TweenValue converts implicitly
 * from each supported type, which is what lets a braced list build a TweenParams; readers then
 * check the kind before choosing an accessor.
 */
#pragma once
// Named tween parameters as game code writes them:
//   Tween::moveTo(obj, {{"position", Vec3{0, 2, 0}}, {"time", 0.5f}, {"easetype", "easeOutBack"}});
// Names are matched without regard to case.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace eng {

class GameObject;

class TweenValue {
public:
    enum class Kind { None, Float, Int, Bool, String, Vector, Object };

    TweenValue() = default;
    TweenValue(float v) : kind_(Kind::Float), number_(v) {}
    TweenValue(double v) : kind_(Kind::Float), number_(static_cast<float>(v)) {}
    // Fills number_ as well, so number() serves both numeric kinds.
    TweenValue(int v) : kind_(Kind::Int), number_(static_cast<float>(v)), int_(v) {}
    TweenValue(bool v) : kind_(Kind::Bool), bool_(v) {}
    // Without this overload a string literal would convert to bool, since that built-in conversion
    // wins over building a std::string. Null becomes empty text.
    TweenValue(const char* v) : kind_(Kind::String), string_(v ? v : "") {}
    TweenValue(std::string v) : kind_(Kind::String), string_(std::move(v)) {}
    TweenValue(std::string_view v) : kind_(Kind::String), string_(v) {}
    TweenValue(Vec3 v) : kind_(Kind::Vector), vector_(v) {}
    TweenValue(GameObject* o);
    TweenValue(Handle<GameObject> o) : kind_(Kind::Object), object_(o) {}

    Kind kind() const { return kind_; }
    bool isNumber() const { return kind_ == Kind::Float || kind_ == Kind::Int; }
    // Gives 0 when the value is not numeric, so test isNumber() first to tell that from a real 0.
    float number() const { return number_; }
    bool boolean() const { return bool_; }
    const std::string& string() const { return string_; }
    Vec3 vector() const { return vector_; }
    GameObject* object() const;
    // As the argument of a method called by name.
    MethodArg toMethodArg() const;
    std::string describe() const;
    bool operator==(const TweenValue& o) const;

private:
    Kind kind_ = Kind::None;
    float number_ = 0;
    int int_ = 0;
    bool bool_ = false;
    std::string string_;
    Vec3 vector_{};
    Handle<GameObject> object_;
};

class TweenParams {
public:
    TweenParams() = default;
    TweenParams(std::initializer_list<std::pair<std::string, TweenValue>> entries);

    TweenParams& set(std::string name, TweenValue value);
    // The pointer refers into the list; a later set() can overwrite the value or move the storage.
    // Null when the name is absent.
    const TweenValue* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    const std::vector<std::pair<std::string, TweenValue>>& entries() const { return entries_; }
    // Stricter than find(): the order and the case of names count, so x then time differs from
    // time then x.
    bool operator==(const TweenParams& o) const { return entries_ == o.entries_; }

private:
    std::vector<std::pair<std::string, TweenValue>> entries_;
};

}  // namespace eng
