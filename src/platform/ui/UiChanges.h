#pragma once
// Counts the changes to the UI that the tree cannot see from the objects it walked last
// time: UI components coming and going (activation, enabling, creation, destruction).
// Layout values the tree checks for itself.
#include <cstdint>

namespace eng {

struct UiChanges {
    static void note() { ++count_; }
    static uint64_t count() { return count_; }

private:
    static inline uint64_t count_ = 0;
};

}  // namespace eng
