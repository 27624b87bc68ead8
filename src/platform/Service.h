#pragma once
// A runtime back-end (physics, navigation, animation, input, UI, audio...) that takes part in the
// frame. Services are installed into the Runtime and called at fixed phases, in install order;
// see Runtime::tick for where each phase sits.
#include <cstddef>

namespace platform {

class SceneObject;
class Component;

class Service {
public:
    virtual ~Service() = default;
    // Phase 2b: after every component's onPhysicsStep: integrate bodies, move agents on physics.
    virtual void simulatePhysics(float /*fixedStep*/) {}
    // Phase 2c: evaluate contacts and deliver trigger/collision hooks.
    virtual void deliverContacts() {}
    // Phase 3: input snapshot and UI pointer events.
    virtual void beginFrame() {}
    // Phase 4b: after the frame steps (navigation agents).
    virtual void afterFrameSteps(float /*delta*/) {}
    // Phase 6: animation (state hooks, root motion, IK).
    virtual void updateAnimation(float /*delta*/) {}
    // Phase 9: objects are about to be freed; drop anything that refers to them.
    virtual void objectDestroyed(SceneObject& /*object*/) {}
    virtual void componentDestroyed(Component& /*component*/) {}
    // Active-in-hierarchy of an object changed (colliders leave or rejoin the world).
    virtual void objectActiveChanged(SceneObject& /*object*/) {}
};

namespace detail {
// A small number per service type, so that finding a service (done all the time by game code) is
// an index instead of a hash of the type's name.
std::size_t nextServiceSlot();
template <class S>
std::size_t serviceSlot() {
    static const std::size_t slot = nextServiceSlot();
    return slot;
}
}  // namespace detail

}  // namespace platform
