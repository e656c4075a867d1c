#pragma once
// FrameStats: the frame-time readout of windowed play (`--stats`). Told each frame's real
// length and the part of it spent working (the rest is the wait that paces the loop to the
// target frame rate), it closes a report every `interval` seconds of real time:
//   "stats: 50.1 fps, 19.96 ms per frame, 12.40 ms working (max 18.02 ms)"
// fps counts the frames shown; "working" is the game's own cost, so it tells the headroom
// left under the target. The application feeds Main() every frame; other readouts (the
// options' frame-rate meter) read its running counts over intervals of their own, so every
// readout shows the same figure: frames over the real seconds they took.

#include <optional>
#include <string>

namespace engine {

class FrameStats {
public:
    explicit FrameStats(double interval = 3.0) : interval_(interval) {}

    /// The statistics of the running application's frames.
    static FrameStats& Main();

    /// Adds one frame (seconds); a report line when an interval closed with it.
    std::optional<std::string> Frame(double frameSeconds, double workSeconds);

    /// Frames added so far and the real seconds they took (never reset): a reader divides
    /// the growth of one by the growth of the other over its own interval.
    long long totalFrames() const { return totalFrames_; }
    double totalSeconds() const { return totalSeconds_; }

    static std::string Format(double fps, double msPerFrame, double msWorking, double msWorkingMax);

private:
    double interval_;
    double elapsed_ = 0.0, working_ = 0.0, workingMax_ = 0.0;
    int frames_ = 0;
    long long totalFrames_ = 0;
    double totalSeconds_ = 0.0;
};

}  // namespace engine
