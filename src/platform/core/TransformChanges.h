#pragma once
// Lists the objects whose transform changed since the reader last took the list,
// so a system follows moves without looking at every object each step. A parent's
// move is listed as the parent alone: its subtree moved with it.
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"

namespace eng {

class GameObject;
class Transform;

class TransformChanges {
public:
    TransformChanges();
    ~TransformChanges();
    TransformChanges(const TransformChanges&) = delete;
    TransformChanges& operator=(const TransformChanges&) = delete;

    // Each changed object once, in the order of its first change since the last
    // take; destroyed ones are left out.
    void take(std::vector<GameObject*>& out);
    bool listed(const Transform& t) const;
    // The reader's own write, which it needs no news of.
    void unlist(Transform& t);

private:
    friend class Transform;
    static void note(Transform& t);

    static constexpr int kMaxReaders = 8;
    static inline TransformChanges* readers_[kMaxReaders] = {};
    static inline std::uint8_t readerMask_ = 0;

    std::uint8_t bit_ = 0;
    std::vector<Handle<GameObject>> changed_;
};

}  // namespace eng
