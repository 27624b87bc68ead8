/*
 * Moves control between coroutine frames when a routine waits, awaits another or ends. A nested
 * routine shares the RoutineState of the one awaiting it, so one record describes the whole chain.
 * A primitive wait stores its own frame there as the leaf; an escaping exception sets failed,
 * which keeps the awaiting routines from being resumed.
 */
#include "platform/Routine.h"

#include <exception>
#include <string>

#include "platform/Component.h"
#include "platform/Runtime.h"

namespace platform {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

RoutineState::~RoutineState() {
    if (top) top.destroy();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (state) {
        state->failed = true;
        std::string host = state->host ? state->host->object().name() : std::string("?");
        state->runtime->log().error("A timed routine on \"" + host + "\" failed and was ended: " + what);
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    RoutineState* s = p.state;
    if (p.parent) {
        // parentSuspended is false while the child still runs inside
        // ChildAwaiter::await_suspend(). Resuming the parent here would re-enter it; control
        // returns to that call instead, which sees child.done() and lets the parent go on.
        if (p.parentSuspended && !(s && s->failed)) return p.parent;
        return std::noop_coroutine();
    }
    if (s) s->finished = true;
    return std::noop_coroutine();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineState* s = parent.promise().state;
    auto& cp = child.promise();
    cp.state = s;
    cp.parent = parent;
    cp.parentSuspended = false;
    if (s) s->wait = WaitKind::Child;
    child.resume();  // runs up to its first wait
    if (s && s->failed) {
        s->finished = true;
        return true;  // stays suspended; the scheduler ends the whole routine
    }
    if (child.done()) return false;  // finished at once: the parent goes on without a pause
    cp.parentSuspended = true;
    return true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineState* s = h.promise().state;
    if (!s) return;
    Runtime& rt = *s->runtime;
    s->leaf = h;
    s->wait = kind;
    s->waitFrame = rt.time().frameCount();
    s->waitInEndPhase = rt.inEndOfFrame_;
    // Scaled time: a wait of 0.5 begun at 10.0 is due at 10.5.
    s->dueTime = rt.time().now() + seconds;
}

}  // namespace platform
