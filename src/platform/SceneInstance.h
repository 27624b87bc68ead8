#pragma once
// The scene-wide `Instance` of a singleton component:
//
//   static inline platform::SceneInstance<GameOver> Instance;
//   void GameOver::onCreate() { Instance.set(*this); ... }
//   void GameOver::onDestroy() { Instance.clear(*this); }
//
// - set(): the component becomes Instance. When another one of the same world is still alive
//   (not destroyed, not on its way out), an error line names both objects; the newer one still
//   becomes Instance, so the last created is the scene's.
// - clear(): Instance reads as none, unless a newer instance has already taken over.
// - Instance also reads as none as soon as its component is destroyed (it is a checked handle),
//   so a test that tears down its scene leaves none behind. An object kept alive keeps its
//   Instance across scene loads.
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace platform {

template <class T>
class SceneInstance {
public:
    void set(T& self) {
        if (const T* old = ref_.get(); old && old != &self && live(*old) && &old->world() == &self.world())
            self.world().log().error(std::string(T::kTypeName) + ": a second instance on \"" + self.object().path() +
                                     "\" while the one on \"" + old->object().path() +
                                     "\" is alive; the newer one is Instance");
        ref_ = Ref<T>(&self);
    }
    void clear(const T& self) {
        if (ref_.raw() == &self) ref_.reset();
    }

    T* get() const { return ref_.get(); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return ref_.operator->(); }
    T& operator*() const { return *ref_; }
    const Ref<T>& ref() const { return ref_; }
    operator const Ref<T>&() const { return ref_; }

private:
    static bool live(const T& c) { return !c.pendingRemoval() && !c.object().pendingDestroy(); }
    Ref<T> ref_;
};

}  // namespace platform
