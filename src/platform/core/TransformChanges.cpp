/*
 * Gives each reader one bit and its own list of changed objects. Transform::touch calls note(),
 * which adds the object to the lists that lack it and sets their bits in listedBy_; take() hands
 * the list over and clears the reader's bit, so the next change is listed again.
 */
#include "platform/core/TransformChanges.h"

#include <cstdlib>

#include "platform/app/Log.h"
#include "platform/core/GameObject.h"

namespace eng {

TransformChanges::TransformChanges() {
    for (int i = 0; i < kMaxReaders; ++i)
        if (!readers_[i]) {
            readers_[i] = this;
            bit_ = std::uint8_t(1u << i);
            readerMask_ |= bit_;
            return;
        }
    Log::error("TransformChanges: more than 8 readers at once");
    std::abort();
}

TransformChanges::~TransformChanges() {
    // Every transform carrying this reader's mark is on its list.
    for (auto& h : changed_)
        if (GameObject* o = h.get()) o->transform().listedBy_ &= std::uint8_t(~bit_);
    for (auto*& r : readers_)
        if (r == this) r = nullptr;
    readerMask_ &= std::uint8_t(~bit_);
}

void TransformChanges::note(Transform& t) {
    // With readers 0 and 2 present (mask 101) and the object listed by reader 0 (001), 100 remains
    // and only reader 2 gets an entry.
    std::uint8_t missing = std::uint8_t(readerMask_ & ~t.listedBy_);
    for (int i = 0; missing; ++i, missing >>= 1)
        if (missing & 1) readers_[i]->changed_.emplace_back(&t.gameObject());
    t.listedBy_ |= readerMask_;
}

void TransformChanges::take(std::vector<GameObject*>& out) {
    out.clear();
    for (auto& h : changed_) {
        GameObject* o = h.get();
        // An object unlisted and then changed again has two entries; the first one clears the bit,
        // so the second is skipped.
        if (!o || !(o->transform().listedBy_ & bit_)) continue;  // gone, unlisted or already taken
        o->transform().listedBy_ &= std::uint8_t(~bit_);
        out.push_back(o);
    }
    changed_.clear();
}

bool TransformChanges::listed(const Transform& t) const { return (t.listedBy_ & bit_) != 0; }

void TransformChanges::unlist(Transform& t) { t.listedBy_ &= std::uint8_t(~bit_); }

}  // namespace eng
