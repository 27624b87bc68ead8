/*
 * The queue is a ring over slots_: entries run from head_ and wrap past the end, so push and pop
 * move indices, not elements.
 */
#include "weapons/IdleQueue.h"

#include <cassert>
#include <utility>

namespace Corvane {

void IdleQueue::reserve(std::size_t n) {
    if (n <= slots_.size()) return;
    std::vector<platform::Ref<platform::SceneObject>> grown(n);
    // Unrolls the ring, oldest entry first: with 4 slots, head_ 3 and count_ 3, slots 3, 0, 1
    // become 0, 1, 2.
    for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    slots_ = std::move(grown);
    head_ = 0;
}

void IdleQueue::push(platform::Ref<platform::SceneObject> object) {
    // Growing first also keeps the modulo below from dividing by zero.
    if (count_ == slots_.size()) reserve(slots_.empty() ? 4 : slots_.size() * 2);
    slots_[(head_ + count_) % slots_.size()] = std::move(object);
    ++count_;
}

platform::Ref<platform::SceneObject> IdleQueue::pop() {
    assert(count_ > 0 && "pop from an empty idle queue");
    platform::Ref<platform::SceneObject> out = std::move(slots_[head_]);
    slots_[head_].reset();
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return out;
}

bool IdleQueue::contains(const platform::SceneObject* object) const {
    for (std::size_t i = 0; i < count_; ++i)
        if (slots_[(head_ + i) % slots_.size()].get() == object) return true;
    return false;
}

}  // namespace Corvane
