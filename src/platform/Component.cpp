/*
 * Carries a component's enabled state, timed routines and delayed calls. The enabled state is kept
 * here, together with the pairing of onEnable and onDisable, while most routine and delayed-call
 * work is passed to the runtime with this component as the host.
 */
#include "platform/Component.h"

#include "platform/Reflection.h"
#include "platform/Runtime.h"

namespace platform {

Component::~Component() {
    markDead();
    Runtime::endRoutines(*this);
}

World& Component::world() const { return object_->runtime().world(); }
Runtime& Component::runtime() const { return object_->runtime(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Refreshed before the early return and the hooks, so the step loops' flag is current in
    // either case.
    refreshRunnable();
    if (!created_ || pendingRemoval_) return;
    if (enabled && object_->activeInHierarchy() && !enabledCalled_) {
        // Set before the hook runs: if onEnable itself calls setEnabled(false), the nested call
        // sees true and still delivers the matching onDisable.
        enabledCalled_ = true;
        onEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

RoutineHandle Component::startRoutine(Routine routine) { return runtime().startRoutine(*this, std::move(routine)); }

void Component::stopRoutine(RoutineHandle& handle) {
    if (auto s = handle.lock()) {
        // A handle to another component's routine stops nothing here, yet it is still reset below.
        if (s->host == this) {
            s->stopped = true;
            runtime().needsCompact_ = true;
        }
    }
    handle.reset();
}

void Component::stopAllRoutines() { runtime().stopRoutinesOf(*this); }

std::size_t Component::runningRoutineCount() const {
    std::size_t n = 0;
    for (auto& s : routines_)
        if (!s->done()) ++n;
    return n;
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> call) {
    runtime().invoke(*this, std::move(name), delaySeconds, std::move(call));
}

void Component::cancelInvoke(std::string_view name) { runtime().cancelInvoke(*this, name); }

void Component::cancelAllInvokes() {
    for (auto& d : runtime().delayed_)
        if (d.host.raw() == this) d.cancelled = true;
}

bool Component::isInvoking(std::string_view name) const { return runtime().isInvoking(*this, name); }

std::string_view Component::typeName() const {
    return typeDesc_ ? std::string_view(typeDesc_->name) : std::string_view("?");
}

void Component::destroy(float delay) { runtime().destroy(*this, delay); }

}  // namespace platform
