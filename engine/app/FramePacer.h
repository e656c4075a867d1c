#pragma once
// FramePacer: the schedule windowed play paces its frames to. Each deadline follows the
// previous one by the frame time, not the moment the last wait ended, so a wait's overshoot
// does not add up into a lower frame rate; a frame that ran past its slot starts the
// schedule again from now instead of hurrying the next frames to catch up.

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point start) : deadline_(start) {}

    /// When the next frame may start, given the time now and the frame time.
    Clock::time_point Next(Clock::time_point now, Clock::duration frameTime) {
        deadline_ += frameTime;
        if (deadline_ < now) deadline_ = now;
        return deadline_;
    }

private:
    Clock::time_point deadline_;
};

}  // namespace engine
