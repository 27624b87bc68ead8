#pragma once
// A runtime back-end (physics, navigation, animation, input, UI, audio...) that takes part in the
// frame. Services are installed into the Runtime and called at fixed moments of the frame, in
// install order; see Runtime::tick for where each one sits. The hooks are named after the moment,
// not after what one service does there.
#include <cstddef>

namespace platform {

class SceneObject;
class Component;

class Service {
public:
    virtual ~Service() = default;
    // 2b. In each physics step, after every component's onPhysicsStep (physics: the simulation).
    virtual void duringPhysicsStep(float /*fixedStep*/) {}
    // 2c. Closing each physics step (physics: trigger and collision hooks).
    virtual void endOfPhysicsStep() {}
    // 3. Before the frame steps (input snapshot, UI pointer events).
    virtual void beforeFrameSteps() {}
    // 4b. After the frame steps (navigation agents).
    virtual void afterFrameSteps(float /*delta*/) {}
    // 6. After timed routines and delayed calls, before the after-update steps (animation).
    virtual void afterRoutines(float /*delta*/) {}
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
