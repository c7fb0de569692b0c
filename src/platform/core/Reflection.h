/*
 * Builds tables at start-up through which code can reach a component's fields and methods knowing
 * just their names. The registration macros run a builder in a static initialiser; it fetches the
 * type's single registry entry and adds fields, each with a type description and an address
 * function, and methods, each with an invoker. Templates turn a C++ type into type-erased data
 * once and keep it in a static, so its address can be stored freely. Reading a field takes its
 * address function and then its TypeDesc, which says how to treat the memory.
 */
#pragma once
// Per-class reflection: fields by name (for scene files and copies) and methods
// by name with zero or one argument (delayed calls, messages, button bindings).
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace eng {

class Component;
class GameObject;
class Routine;
struct ClassInfo;
struct StructInfo;

enum class FieldKind { Int, Float, Bool, String, Enum, Vec2, Vec3, Quat, Color, ObjectRef, ComponentRef, Struct, List };

// Type-erased description of a field's type.
struct TypeDesc {
    FieldKind kind = FieldKind::Int;
    const char* cppName = "";
    std::type_index enumType = typeid(void);          // Enum
    // Asked for on demand, so a field can be described before its target class is registered, and
    // two classes can refer to each other.
    std::function<const ClassInfo*()> refClass;        // ComponentRef
    std::function<StructInfo*()> structInfo;           // Struct
    const TypeDesc* element = nullptr;                 // List
    // List operations on a std::vector of `element`.
    size_t (*listSize)(const void*) = nullptr;
    void (*listResize)(void*, size_t) = nullptr;
    void* (*listAt)(void*, size_t) = nullptr;
    // Struct copy (used when a list of structs is copied as a whole).
    std::string describe() const;
};

struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    // For a component field the argument must be a Component* converted to void*, for a struct
    // field a pointer to the struct itself. Another pointer type can give a wrong address.
    std::function<void*(void*)> address;  // object -> field storage
};

// Registered enumerations: names of the values, for scene files and logs.
class EnumRegistry {
public:
    static void add(std::type_index type, std::vector<std::pair<std::string, int32_t>> values);
    static const std::vector<std::pair<std::string, int32_t>>* values(std::type_index type);
    static bool parse(std::type_index type, const std::string& name, int32_t& out);
    static std::string name(std::type_index type, int32_t value);
};

template <class E>
void registerEnum(std::vector<std::pair<std::string, int32_t>> values) {
    EnumRegistry::add(typeid(E), std::move(values));
}

struct StructInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* field(std::string_view n) const;
};

// Argument of a method called by name, and the kind a method takes (also authored
// in scene files, e.g. a button binding's "argument": "Int").
using MethodArg = std::variant<std::monostate, int32_t, float, bool, std::string>;
// Numbered like the alternatives of MethodArg, so Float is 2 in both, and describe() switches on
// those indexes. Keep this list, the variant and the ENG_ENUM entry in Reflection.cpp in step.
enum class ArgKind : int32_t { None, Int, Float, Bool, String };
std::string describe(const MethodArg& arg);

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Converts the argument where that is lossless enough (int <-> float, bool); returns false
    // when the argument cannot be given to this method.
    std::function<bool(Component*, const MethodArg&)> invoke;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Empty when the class is abstract or has no default constructor, so test it before calling.
    std::function<std::unique_ptr<Component>()> factory;
    std::function<bool(const Component*)> isInstance;  // dynamic type test
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, MethodInfo> methods;
    // Set by ClassBuilder::base(); without that call, inherited fields and methods are not found
    // through this class.
    const ClassInfo* base = nullptr;
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(const std::string& n) const;  // searches bases too
    // All fields, base classes first.
    std::vector<const FieldInfo*> allFields() const;
    bool derivesFrom(const ClassInfo& other) const;
};

class ClassRegistry {
public:
    static ClassRegistry& instance();
    ClassInfo& info(std::type_index type);  // created on first use
    const ClassInfo* byName(const std::string& name) const;
    void setName(ClassInfo& info, const std::string& name);
    StructInfo& structInfo(std::type_index type);
    std::vector<const ClassInfo*> all() const;

private:
    // Owns the infos. Each sits behind a unique_ptr, so the pointers kept in byName_, in
    // ClassInfo::base and in static references stay valid as the map grows.
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfo>> byType_;
    std::unordered_map<std::string, ClassInfo*> byName_;
    std::unordered_map<std::type_index, std::unique_ptr<StructInfo>> structs_;
};

// ---- type descriptions ----

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using Target = T;
};

template <class T>
const ClassInfo& classInfoOf();
template <class T>
StructInfo& structInfoOf();

// A field wrapper that stores a T and wants to hear of writes through reflection
// declares `using ReflectedValue = T;` and `T* reflectedValue()`.
template <class M>
concept WrappedField = requires(M m) {
    typename M::ReflectedValue;
    { m.reflectedValue() } -> std::same_as<typename M::ReflectedValue*>;
};

template <class M>
const TypeDesc& typeDescOf();

// Builds one description per type and returns the same object from then on; FieldInfo::type and
// TypeDesc::element keep its address. A type that no branch accepts stops the build: a double
// field, for instance, ends at the last static_assert.
template <class M>
const TypeDesc& plainTypeDescOf() {
    static const TypeDesc desc = [] {
        TypeDesc d;
        if constexpr (std::is_same_v<M, bool>) {
            d.kind = FieldKind::Bool;
            d.cppName = "bool";
        } else if constexpr (std::is_enum_v<M>) {
            // copyValue() and the enum tables handle enums as int32_t, so another size would read
            // or write the wrong bytes.
            static_assert(sizeof(M) == sizeof(int32_t), "reflected enums are 32-bit");
            d.kind = FieldKind::Enum;
            d.cppName = "enum";
            d.enumType = typeid(M);
        } else if constexpr (std::is_same_v<M, int32_t>) {
            d.kind = FieldKind::Int;
            d.cppName = "int";
        } else if constexpr (std::is_same_v<M, float>) {
            d.kind = FieldKind::Float;
            d.cppName = "float";
        } else if constexpr (std::is_same_v<M, std::string>) {
            d.kind = FieldKind::String;
            d.cppName = "string";
        } else if constexpr (std::is_same_v<M, Vec2>) {
            d.kind = FieldKind::Vec2;
            d.cppName = "Vec2";
        } else if constexpr (std::is_same_v<M, Vec3>) {
            d.kind = FieldKind::Vec3;
            d.cppName = "Vec3";
        } else if constexpr (std::is_same_v<M, Quat>) {
            d.kind = FieldKind::Quat;
            d.cppName = "Quat";
        } else if constexpr (std::is_same_v<M, Color>) {
            d.kind = FieldKind::Color;
            d.cppName = "Color";
        } else if constexpr (std::is_same_v<M, Handle<GameObject>>) {
            // Tested before the general handle case, which would treat GameObject as a component
            // class and ask for its ClassInfo.
            d.kind = FieldKind::ObjectRef;
            d.cppName = "object reference";
        } else if constexpr (IsHandle<M>::value) {
            using Target = typename IsHandle<M>::Target;
            d.kind = FieldKind::ComponentRef;
            d.cppName = "component reference";
            d.refClass = [] { return &classInfoOf<Target>(); };
        } else if constexpr (IsVector<M>::value) {
            using E = typename IsVector<M>::Element;
            d.kind = FieldKind::List;
            d.cppName = "list";
            d.element = &typeDescOf<E>();
            d.listSize = [](const void* v) { return static_cast<const M*>(v)->size(); };
            d.listResize = [](void* v, size_t n) { static_cast<M*>(v)->resize(n); };
            // Needs a real element address, which a std::vector of bool cannot give, so such a
            // field does not compile. The pointer is good until the list is resized.
            d.listAt = [](void* v, size_t i) -> void* { return &(*static_cast<M*>(v))[i]; };
        } else {
            static_assert(std::is_class_v<M>, "unsupported reflected field type");
            d.kind = FieldKind::Struct;
            d.cppName = "struct";
            d.structInfo = [] { return &structInfoOf<M>(); };
        }
        return d;
    }();
    return desc;
}

template <class M>
const TypeDesc& typeDescOf() {
    // A wrapper is described as the type it wraps, which matches the address that
    // ClassBuilder::field() hands out.
    if constexpr (WrappedField<M>) return plainTypeDescOf<typename M::ReflectedValue>();
    else return plainTypeDescOf<M>();
}

// Whether T overrides a lifecycle hook, detected from the member pointer's class.
#define ENG_OVERRIDES(T, fn) (!std::is_same_v<decltype(&T::fn), void (Component::*)()>)

// Does its setup once per class, on first use, whether that comes from registration, a handle
// field or a base() call. ClassBuilder adds the registered name, fields and methods to the same
// entry.
template <class T>
const ClassInfo& classInfoOf() {
    static ClassInfo& info = [] () -> ClassInfo& {
        ClassInfo& i = ClassRegistry::instance().info(typeid(T));
        // A provisional name that depends on the compiler, until ClassBuilder sets the registered
        // one.
        if (i.name.empty()) ClassRegistry::instance().setName(i, typeid(T).name());
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            i.factory = [] { return std::unique_ptr<Component>(new T()); };
        }
        i.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        // The type of &T::update names the class that declares the function. If T inherits
        // Component's own version the types match and the flag is false; an override in a class
        // between the two makes it true.
        i.hasUpdate = ENG_OVERRIDES(T, update);
        i.hasFixedUpdate = ENG_OVERRIDES(T, fixedUpdate);
        i.hasLateUpdate = ENG_OVERRIDES(T, lateUpdate);
        return i;
    }();
    return info;
}

template <class T>
StructInfo& structInfoOf() {
    static StructInfo& info = ClassRegistry::instance().structInfo(typeid(T));
    return info;
}

// Fluent registration of a component class: fields in declaration order, then methods.
template <class T>
class ClassBuilder {
public:
    // The const_cast is legal because the registry's entry is not itself const; classInfoOf() just
    // hands out a const view.
    explicit ClassBuilder(const std::string& name)
        : info_(const_cast<ClassInfo&>(classInfoOf<T>())) {
        ClassRegistry::instance().setName(info_, name);
    }

    template <class B>
    ClassBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        // B may be registered later or in another source file: this finds or creates the same
        // entry that B's own builder fills.
        info_.base = &classInfoOf<B>();
        return *this;
    }

    template <class M>
    ClassBuilder& field(const std::string& name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.type = &typeDescOf<M>();
        f.address = [member](void* o) -> void* {
            // The void* was made from a Component*, so it is cast back to exactly that before
            // going down to T*. The two addresses can differ when T has several bases.
            auto& value = static_cast<T*>(static_cast<Component*>(o))->*member;
            // A wrapped field supplies the address itself, which is how it learns that a write may
            // follow.
            if constexpr (WrappedField<M>) return value.reflectedValue();
            else return &value;
        };
        // Appends without looking for duplicates, so registering one class in two source files
        // would list its fields twice.
        info_.fields.push_back(std::move(f));
        return *this;
    }

    ClassBuilder& method(const std::string& name, void (T::*fn)()) {
        // An argument, if given, is ignored and the call still succeeds.
        add(name, ArgKind::None, [fn](Component* c, const MethodArg&) { (static_cast<T*>(c)->*fn)(); return true; });
        return *this;
    }
    ClassBuilder& method(const std::string& name, void (T::*fn)(int32_t)) {
        add(name, ArgKind::Int, [fn](Component* c, const MethodArg& a) {
            int32_t v;
            // A refused argument leaves the method uncalled, and the caller sees false.
            if (!toInt(a, v)) return false;
            (static_cast<T*>(c)->*fn)(v);
            return true;
        });
        return *this;
    }
    ClassBuilder& method(const std::string& name, void (T::*fn)(float)) {
        add(name, ArgKind::Float, [fn](Component* c, const MethodArg& a) {
            float v;
            if (!toFloat(a, v)) return false;
            (static_cast<T*>(c)->*fn)(v);
            return true;
        });
        return *this;
    }
    ClassBuilder& method(const std::string& name, void (T::*fn)(bool)) {
        add(name, ArgKind::Bool, [fn](Component* c, const MethodArg& a) {
            bool v;
            if (!toBool(a, v)) return false;
            (static_cast<T*>(c)->*fn)(v);
            return true;
        });
        return *this;
    }
    ClassBuilder& method(const std::string& name, void (T::*fn)(const std::string&)) {
        add(name, ArgKind::String, [fn](Component* c, const MethodArg& a) {
            // Takes a string alone: a number is not turned into text.
            const std::string* s = std::get_if<std::string>(&a);
            if (!s) return false;
            (static_cast<T*>(c)->*fn)(*s);
            return true;
        });
        return *this;
    }
    // A routine started by name.
    ClassBuilder& method(const std::string& name, Routine (T::*fn)());

    // Thin wrappers, because the free functions that do the work are declared after this class;
    // the bodies follow those declarations.
    static bool toInt(const MethodArg& a, int32_t& v);
    static bool toFloat(const MethodArg& a, float& v);
    static bool toBool(const MethodArg& a, bool& v);

private:
    void add(const std::string& name, ArgKind kind, std::function<bool(Component*, const MethodArg&)> fn) {
        MethodInfo m;
        m.name = name;
        m.arg = kind;
        m.invoke = std::move(fn);
        // The map holds one method per name, so registering a second overload under the same name
        // replaces the first.
        info_.methods[name] = std::move(m);
    }
    ClassInfo& info_;
};

bool methodArgToInt(const MethodArg& a, int32_t& v);
bool methodArgToFloat(const MethodArg& a, float& v);
bool methodArgToBool(const MethodArg& a, bool& v);

template <class T>
bool ClassBuilder<T>::toInt(const MethodArg& a, int32_t& v) { return methodArgToInt(a, v); }
template <class T>
bool ClassBuilder<T>::toFloat(const MethodArg& a, float& v) { return methodArgToFloat(a, v); }
template <class T>
bool ClassBuilder<T>::toBool(const MethodArg& a, bool& v) { return methodArgToBool(a, v); }

// Registration of a plain record type used in component fields (lists of level records).
template <class S>
class StructBuilder {
public:
    explicit StructBuilder(const std::string& name) : info_(structInfoOf<S>()) { info_.name = name; }
    template <class M>
    StructBuilder& field(const std::string& name, M S::*member) {
        FieldInfo f;
        f.name = name;
        f.type = &typeDescOf<M>();
        // Struct fields are addressed from the struct itself, so the pointer is cast straight to
        // S* with no step through Component.
        f.address = [member](void* o) -> void* { return &(static_cast<S*>(o)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

private:
    StructInfo& info_;
};

}  // namespace eng

// Registers a component class at start-up:
//   ENG_COMPONENT(Crane) { r.field("speed", &Crane::speed).method("Lift", &Crane::Lift); }
#define ENG_COMPONENT(T)                                                                       \
    static void engRegister_##T(::eng::ClassBuilder<T>& r);                                     \
    [[maybe_unused]] static const bool engRegistered_##T = [] {                                 \
        ::eng::ClassBuilder<T> builder(#T);                                                     \
        engRegister_##T(builder);                                                               \
        return true;                                                                            \
    }();                                                                                        \
    static void engRegister_##T([[maybe_unused]] ::eng::ClassBuilder<T>& r)

// Declares the registration function, runs it from a static initialiser and ends on the function's
// header, so the braces written after the macro become its body. S is pasted into identifiers and
// must be a plain name without a namespace prefix.
#define ENG_STRUCT(S)                                                                          \
    static void engRegisterStruct_##S(::eng::StructBuilder<S>& r);                              \
    [[maybe_unused]] static const bool engRegisteredStruct_##S = [] {                           \
        ::eng::StructBuilder<S> builder(#S);                                                    \
        engRegisterStruct_##S(builder);                                                         \
        return true;                                                                            \
    }();                                                                                        \
    static void engRegisterStruct_##S([[maybe_unused]] ::eng::StructBuilder<S>& r)

// Takes pairs of name and number after the type, as the ArgKind entry in Reflection.cpp shows. The
// comma operator drops the void result of registerEnum and leaves true as the constant's value.
#define ENG_ENUM(E, ...) \
    [[maybe_unused]] static const bool engRegisteredEnum_##E = (::eng::registerEnum<E>({__VA_ARGS__}), true)
