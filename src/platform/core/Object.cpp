/*
 * Constructing an Object claims a slot in the process-wide table, and destroying it frees the slot
 * and raises its generation, so handles taken earlier stop resolving.
 */
#include "platform/core/Object.h"

namespace eng {

Object::Object() { ObjectRegistry::instance().add(this, slot_, generation_); }

Object::~Object() { ObjectRegistry::instance().remove(slot_); }

ObjectRegistry& ObjectRegistry::instance() {
    static ObjectRegistry registry;
    return registry;
}

void ObjectRegistry::add(Object* object, uint32_t& slot, uint32_t& generation) {
    if (slots_.empty()) slots_.push_back({});  // slot 0 is never used: a zero handle is empty
    if (free_.empty()) {
        slots_.push_back({object, 1});
        slot = static_cast<uint32_t>(slots_.size() - 1);
    } else {
        slot = free_.back();
        free_.pop_back();
        // The generation stays as remove() left it: after an occupant with 1 the next one gets 2,
        // and old handles holding 1 resolve to null.
        slots_[slot].object = object;
    }
    generation = slots_[slot].generation;
}

void ObjectRegistry::remove(uint32_t slot) {
    if (slot == 0 || slot >= slots_.size()) return;
    Entry& e = slots_[slot];
    e.object = nullptr;
    // Generation 0 is reserved for the empty handle.
    if (++e.generation == 0) e.generation = 1;
    free_.push_back(slot);
}

}  // namespace eng
