#pragma once
// IdleQueue: the first-in-first-out queue of one pool's idle objects. Its storage is sized when
// the pool is filled, so lending out and handing back allocate nothing; it grows only if more
// objects are handed back than the pool made (objects of another pool returned under its name).
#include <cstddef>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Corvane {

class IdleQueue {
public:
    void reserve(std::size_t n);
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void push(platform::Ref<platform::SceneObject> object);
    // The oldest entry; call only when not empty.
    platform::Ref<platform::SceneObject> pop();
    bool contains(const platform::SceneObject* object) const;

private:
    std::vector<platform::Ref<platform::SceneObject>> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace Corvane
