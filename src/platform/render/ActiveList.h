#pragma once
// Process-wide list of the components of one type that are active and
// enabled, kept by their onEnable/onDisable so a frame never walks the tree.
#include <cstddef>
#include <vector>

namespace eng {

template <class T>
class ActiveList {
public:
    static void add(T* item, size_t& slot) {
        if (slot != kNone) return;
        slot = items().size();
        items().push_back(item);
    }
    static void remove(size_t& slot) {
        if (slot == kNone) return;
        std::vector<T*>& v = items();
        v[slot] = v.back();
        v[slot]->activeSlot_ = slot;
        v.pop_back();
        slot = kNone;
    }
    static const std::vector<T*>& all() { return items(); }
    static constexpr size_t kNone = static_cast<size_t>(-1);

private:
    static std::vector<T*>& items() {
        static std::vector<T*> v;
        return v;
    }
};

}  // namespace eng
