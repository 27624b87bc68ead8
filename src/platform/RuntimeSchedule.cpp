// Runtime: timed routines and delayed calls, and the phases that resume and fire them.
#include <algorithm>

#include "platform/Runtime.h"

namespace platform {

// ---- routines -------------------------------------------------------------------------------

RoutineHandle Runtime::startRoutine(Component& host, Routine routine) {
    if (!routine.valid()) return {};
    if (!host.object_->activeInHierarchy_ || host.object_->pendingDestroy_ || host.pendingRemoval_) {
        log_.warning("A timed routine could not be started because \"" + host.object_->name_ + "\" is inactive");
        return {};  // the routine's frame is destroyed with `routine`
    }
    auto state = std::make_shared<RoutineState>();
    state->runtime = this;
    state->host = &host;
    state->top = routine.release();
    state->leaf = state->top;
    state->order = nextOrder();
    state->top.promise().state = state.get();
    routines_.push_back(state);
    host.routines_.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

void Runtime::resume(RoutineState& s) {
    if (s.done()) return;
    Routine::Handle h = s.leaf;
    s.wait = WaitKind::None;
    ++s.running;
    h.resume();
    --s.running;
    if (s.top.done()) s.finished = true;
    if (s.done()) needsCompact_ = true;
}

void Runtime::stopRoutinesOf(Component& host) {
    for (auto& s : host.routines_) {
        s->stopped = true;
        needsCompact_ = true;
    }
}

void Runtime::runRoutines(bool endPhase) {
    const std::uint64_t frame = time_.frame_;
    const double now = time_.now_;
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState* s = routines_[i].get();
        if (s->done() || s->running) continue;
        bool due = false;
        switch (s->wait) {
            case WaitKind::Frame: due = !endPhase && frame > s->waitFrame; break;
            case WaitKind::Seconds: due = !endPhase && frame > s->waitFrame && now + kTimeEpsilon >= s->dueTime; break;
            case WaitKind::EndOfFrame: due = endPhase && (frame > s->waitFrame || !s->waitInEndPhase); break;
            case WaitKind::None:
            case WaitKind::Child: break;
        }
        // States are heap objects freed only by compact() at the end of the frame, so `s` stays
        // valid even if the vector grows while it runs.
        if (due) resume(*s);
    }
}

void Runtime::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::vector<std::shared_ptr<RoutineState>> dead;
    std::erase_if(routines_, [&](const std::shared_ptr<RoutineState>& s) {
        if (!s->done() || s->running) return false;
        dead.push_back(s);
        return true;
    });
    for (auto& s : dead) {
        if (s->host) std::erase(s->host->routines_, s);
        s->host = nullptr;
    }
    // Frames are destroyed as the last owners go (RoutineState's destructor).
}

// ---- delayed calls --------------------------------------------------------------------------

void Runtime::invoke(Component& host, std::string name, float delay, std::function<void()> call) {
    delayed_.push_back(
        {Ref<Component>(&host), std::move(name), time_.now_ + std::max(0.0f, delay), nextOrder(), std::move(call)});
}

void Runtime::cancelInvoke(Component& host, std::string_view name) {
    for (auto& d : delayed_)
        if (d.host.raw() == &host && d.name == name) d.cancelled = true;
}

bool Runtime::isInvoking(const Component& host, std::string_view name) const {
    for (auto& d : delayed_)
        if (!d.cancelled && d.host.get() == &host && d.name == name) return true;
    return false;
}

void Runtime::runDelayedCalls() {
    if (delayed_.empty()) return;
    const double now = time_.now_;
    // Kept between frames, so pending calls (a flying bullet's return) cost no allocation.
    std::vector<std::size_t>& due = dueCalls_;
    due.clear();
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        auto& d = delayed_[i];
        if (!d.cancelled && now + kTimeEpsilon >= d.due) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (delayed_[a].due != delayed_[b].due) return delayed_[a].due < delayed_[b].due;
        return delayed_[a].order < delayed_[b].order;
    });
    // Each call is checked as its turn comes: an earlier call of this frame may have cancelled it
    // or destroyed its host. Indices stay valid while calls add more (nothing is erased before
    // the end); the call itself is moved out because the vector may reallocate while it runs.
    for (auto i : due) {
        DelayedCall& d = delayed_[i];
        if (d.cancelled) continue;
        d.cancelled = true;  // it has fired
        Component* c = d.host.get();
        if (!c || c->pendingRemoval_ || c->object_->pendingDestroy_) continue;
        auto call = std::move(d.call);
        call();
    }
    std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled || !d.host; });
}

}  // namespace platform
