#pragma once
// Calls on an instance a scene may lack (a published manager or page, the
// crane, the truck's controller): the call runs when the instance is there;
// otherwise the skip is logged, once, and nothing else happens.
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"

class WhenPresent {
public:
    WhenPresent() = delete;

    // "---- <owner> not present: <step> skipped", once per owner and step until
    // the owner is seen again. Stand-ins for classes not built yet use it too.
    static void skipped(std::string_view owner, std::string_view step);
    // The owner is there again: a later absence is worth a line of its own.
    static void seen(std::string_view owner);
};

template <class T, class Call>
bool whenPresent(T* instance, std::string_view owner, std::string_view step, Call&& call) {
    if (!instance) {
        WhenPresent::skipped(owner, step);
        return false;
    }
    WhenPresent::seen(owner);
    call(*instance);
    return true;
}

// The owner is named after the instance's registered class.
template <class T, class Call>
bool whenPresent(T* instance, std::string_view step, Call&& call) {
    return whenPresent(instance, eng::classInfoOf<T>().name, step, static_cast<Call&&>(call));
}

template <class T, class Call>
bool whenPresent(const eng::Handle<T>& instance, std::string_view step, Call&& call) {
    return whenPresent(instance.get(), step, static_cast<Call&&>(call));
}
