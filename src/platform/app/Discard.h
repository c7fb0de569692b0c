#pragma once
// Hands big throwaway data (a parsed scene document) to a thread of its own to be
// freed, so the main thread does not wait for thousands of small frees. The data
// must own everything it points to and be touched by nobody once handed over.
#include <memory>
#include <utility>

namespace eng {

class Discard {
public:
    template <class T>
    static void later(T&& value) {
        queue(std::make_unique<Holder<std::decay_t<T>>>(std::forward<T>(value)));
    }
    // Returns once everything handed over so far has been freed. Not while a Hold is open.
    static void drain();

    // While one is open nothing is freed: frees on another thread slow down every
    // allocation of this one (they share the heap's locks), so a scene load keeps
    // them for after.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

    struct Item {
        virtual ~Item() = default;
    };

private:
    template <class T>
    struct Holder final : Item {
        explicit Holder(T&& v) : value(std::move(v)) {}
        T value;
    };
    static void queue(std::unique_ptr<Item> item);
};

}  // namespace eng
