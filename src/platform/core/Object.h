#pragma once
// Every scene object and component registers itself in one process-wide slot
// table. Handles name a slot and the generation it was taken at, so a handle to
// a destroyed target reads as absent instead of dangling.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slotIndex() const { return slot_; }
    uint32_t slotGeneration() const { return generation_; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

class ObjectRegistry {
public:
    static ObjectRegistry& instance();

    void add(Object* object, uint32_t& slot, uint32_t& generation);
    void remove(uint32_t slot);
    Object* resolve(uint32_t slot, uint32_t generation) const {
        if (slot >= slots_.size()) return nullptr;
        const Entry& e = slots_[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Entry> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace eng
