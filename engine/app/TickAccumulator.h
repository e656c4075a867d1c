#pragma once
// TickAccumulator: how many whole game frames of the fixed tick a displayed frame runs to keep
// up with real time. Windowed and browser play simulate on the same clock as headless runs
// (1 / target frame rate per game frame), so uneven frame times never change a run's outcome:
// real time only decides when each fixed frame runs, not how long it is.
//
// Contract: Advance(realSeconds, frameSeconds) adds the real time since the last displayed
// frame and returns 0..kMaxFramesPerDisplay. What is left over below one frame is carried to
// the next call; a backlog beyond the cap (a long stall, a debugger) is dropped, as is all of
// it after Reset() (focus return), so the game never races to catch up.

#include <algorithm>

namespace engine {

class TickAccumulator {
public:
    /// Game frames one displayed frame may run at most (a 50 Hz game on a 12.5 Hz display).
    static constexpr int kMaxFramesPerDisplay = 4;

    int Advance(double realSeconds, double frameSeconds) {
        if (!(frameSeconds > 0.0)) return 0;
        if (realSeconds > 0.0) backlog_ += realSeconds;
        // A frame due within a microsecond runs now: 20 ms steps of a 50 Hz clock stay whole.
        int frames = static_cast<int>((backlog_ + 1e-6) / frameSeconds);
        if (frames > kMaxFramesPerDisplay) {
            frames = kMaxFramesPerDisplay;
            backlog_ = 0.0;
            return frames;
        }
        backlog_ = std::max(0.0, backlog_ - frames * frameSeconds);
        return frames;
    }
    /// Drops the backlog: the next displayed frame runs what its own real time asks.
    void Reset() { backlog_ = 0.0; }
    /// Real seconds waiting for a whole frame.
    double backlog() const { return backlog_; }

private:
    double backlog_ = 0.0;
};

}  // namespace engine
