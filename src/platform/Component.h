#pragma once
// Components: behaviour attached to a scene object, called by the runtime at fixed moments.
//
// Lifecycle (see Runtime::tick for the order within a frame):
// - onCreate: once, when the object is first active in the hierarchy (synchronously inside the
//   activation, or at the end of a load/clone batch). Register `Instance` (SceneInstance.h) and
//   find HUD objects here.
// - onEnable / onDisable: every time the component becomes active-and-enabled or stops being so.
// - onStart: once, in the first tick phase after creation (so a clone's caller can fill fields
//   first, and every object of a loaded level has run onCreate before any onStart).
// - onFrame, onAfterUpdate, onPhysicsStep: every frame / after every frame's updates / every
//   physics step, only while the component is enabled and its object active in the hierarchy.
// - onDestroy: when the component or its object is destroyed (at the end of the frame).
// - Contact, root-motion, IK and animation hooks are delivered by the physics and animation
//   services; the other collider is passed by reference and is valid only during the call.
//
// Timed routines started on a component keep running while it is disabled and stop when its
// object is deactivated or it is destroyed. Delayed calls fire even while the object is inactive
// and never after the component (or its object) has been destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Hooks.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {

class SceneObject;
class Runtime;
class World;
class Collider;
struct Collision;
struct TypeDesc;

class Component : public HasLifetime {
public:
    Component() = default;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    // What game code may use of the runtime: time, log, random, find, create, scene loads,
    // services. runtime() is the host's whole API, for the platform's own components only.
    World& world() const;
    Runtime& runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool created() const { return created_; }
    bool pendingRemoval() const { return pendingRemoval_; }

    // Timed routines hosted by this component. The routine runs at once up to its first wait.
    // Starting one while the object is inactive does nothing and returns an empty handle.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();
    std::size_t runningRoutineCount() const;

    // Delayed calls by name, in scaled seconds.
    void invoke(std::string name, float delaySeconds, std::function<void()> call);
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    // Reflection: the registered description of the concrete type, or null when not registered.
    const TypeDesc* typeDesc() const { return typeDesc_; }
    std::string_view typeName() const;

    void destroy(float delay = 0.0f);

    // Lifecycle hooks.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onAfterUpdate() {}
    virtual void onPhysicsStep() {}
    virtual void onDestroy() {}
    // Contacts (delivered during the physics step, after every component's onPhysicsStep).
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerLeave(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    // Animation: root displacement is read from the animation controller during this call.
    virtual void onRootMotion() {}
    virtual void onIkPass(int /*layerIndex*/) {}
    // Whether this component handles root motion (then the controller does not move the object).
    virtual bool handlesRootMotion() const { return false; }

private:
    friend class SceneObject;
    friend class Runtime;
    friend struct RoutineState;

    SceneObject* object_ = nullptr;
    const TypeDesc* typeDesc_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool pendingRemoval_ = false;
    std::uint8_t hooks_ = kHookAll;
    bool runnable_ = false;  // started && active-and-enabled; kept current so the step loops
                             // read one byte per component
    void refreshRunnable();
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

// Hook mask of a component type, from whether it declares its own onFrame and so on.
template <class T>
constexpr std::uint8_t hookBitsOf() {
    std::uint8_t b = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) b |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>) b |= kHookPhysics;
    if constexpr (!std::is_same_v<decltype(&T::onAfterUpdate), void (Component::*)()>) b |= kHookAfterUpdate;
    return b;
}

}  // namespace platform
