#pragma once
// Timed routines: C++20 coroutines hosted by a component and resumed by the runtime.
//
//   Routine Fade(float seconds) {            // parameters by value
//       for (float t = 0; t < seconds; t += time.delta()) { ...; co_await nextFrame(); }
//       co_await waitSeconds(0.5f);
//       co_await OtherRoutine();             // nested: resumes this one when it finishes
//   }
//   startRoutine(Fade(2.0f));                // runs at once up to the first wait
//
// Waits:
// - nextFrame(): resumes in the routine phase of the next frame.
// - waitSeconds(n): resumes in the routine phase of the first frame whose scaled time since the
//   wait began reaches n (within 1e-6 s); never in the frame the wait began.
// - endOfFrame(): resumes in this frame's end-of-frame phase (after the after-update steps), or
//   the next frame's when the wait began inside that phase.
// - co_await someRoutine(): runs the nested routine under the same host; when it finishes this
//   routine continues in the same frame.
// Routines due in the same phase resume in the order they were started. A routine that throws is
// logged and ends (with the routines nested in it); the others go on. Never write a capturing
// lambda as a coroutine: its captures die before the routine does.
#include <coroutine>
#include <cstdint>
#include <memory>

namespace platform {

class Component;
class Runtime;
struct RoutineState;

enum class WaitKind : std::uint8_t { None, Frame, Seconds, EndOfFrame, Child };

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        Handle parent;
        bool parentSuspended = false;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() noexcept {}
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    // Nested use: `co_await other();`. The awaited frame stays owned by this Routine object.
    ChildAwaiter operator co_await() && { return ChildAwaiter{h_}; }
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {WaitKind::Frame, 0.0}; }
inline WaitAwaiter waitSeconds(double seconds) { return {WaitKind::Seconds, seconds}; }
inline WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }

// One started top-level routine. Owned by the runtime's scheduler; the host keeps a reference.
struct RoutineState {
    Runtime* runtime = nullptr;
    Component* host = nullptr;  // cleared when the host goes away
    Routine::Handle top;
    Routine::Handle leaf;  // the frame suspended on a primitive wait
    WaitKind wait = WaitKind::None;
    double dueTime = 0.0;         // Seconds: scaled time at which it is due
    std::uint64_t waitFrame = 0;  // frame in which the wait began
    bool waitInEndPhase = false;  // EndOfFrame wait began inside the end-of-frame phase
    bool stopped = false;
    bool finished = false;
    bool failed = false;
    int running = 0;
    std::uint64_t order = 0;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
    bool done() const { return stopped || finished; }
};

// Handle to a started routine, for stopping it. Reads as not running once it ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->done();
    }
    std::shared_ptr<RoutineState> lock() const { return state_.lock(); }
    void reset() { state_.reset(); }

private:
    std::weak_ptr<RoutineState> state_;
};

}  // namespace platform
