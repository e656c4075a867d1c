#pragma once
// Sequence: a timed sequence written as a C++20 coroutine on a component.
//
//   Sequence PlayerHandler::GameOver() {
//       co_await WaitForSeconds(0.25f);   // scaled game time; stands still at time scale 0
//       ...
//       co_await NextFrame();             // resumes in the next frame, after the frame ticks
//   }
//   StartSequence("GameOver");            // by registered name, or StartSequence("GameOver", GameOver())
//
// Rules:
// - A started sequence runs at once up to its first wait (inside the StartSequence call).
// - Waits in scaled seconds and of one frame resume after all frame ticks of a frame; waits
//   for the end of the frame resume after rendering and the GUI pass; waits for the next
//   physics step resume after that step's contacts were delivered.
// - A sequence can await another Sequence (it resumes when that one has finished).
// - Stopping by name ends every running instance of that name on that component; all of a
//   component's sequences end when its scene object is deactivated or destroyed.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, NextPhysicsStep, Until, Child };

class Sequence {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntil = 0.0;       ///< time the wait ends (scaled or real, by kind)
        long long waitFrame = 0;      ///< frame in which the wait began
        long long waitStep = 0;       ///< physics step count when the wait began
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;  ///< awaited sub-sequence
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    bool Valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a Sequence inside another runs it as a child.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().waitKind = WaitKind::Child;
        parent.promise().child = Release();
    }
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
/// Frame and step counters the awaitables stamp into a waiting sequence.
struct SequenceClock {
    double scaledTime = 0.0;
    double realTime = 0.0;
    long long frame = 0;
    long long physicsSteps = 0;
};
SequenceClock& CurrentSequenceClock();
}  // namespace detail

/// Wait this many seconds of scaled game time.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::ScaledSeconds;
        h.promise().waitUntil = detail::CurrentSequenceClock().scaledTime + seconds;
    }
    void await_resume() const noexcept {}
};

/// Wait this many seconds of real time (goes on at time scale 0).
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::RealSeconds;
        h.promise().waitUntil = detail::CurrentSequenceClock().realTime + seconds;
    }
    void await_resume() const noexcept {}
};

/// Wait one frame: resume in the next frame, after its frame ticks.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::NextFrame;
        h.promise().waitFrame = detail::CurrentSequenceClock().frame;
    }
    void await_resume() const noexcept {}
};

/// Wait for the end of this frame (after rendering and the GUI pass).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept { h.promise().waitKind = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};

/// Wait for the next physics step to finish.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::NextPhysicsStep;
        h.promise().waitStep = detail::CurrentSequenceClock().physicsSteps;
    }
    void await_resume() const noexcept {}
};

/// Wait until the predicate holds (checked once a frame, after the frame ticks).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::Handle h) {
        h.promise().waitKind = WaitKind::Until;
        h.promise().predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
