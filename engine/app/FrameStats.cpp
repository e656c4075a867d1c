/*
 * Adds up frame times and turns them into one line of text whenever an interval fills; the
 * interval's sums then restart while the running totals keep growing.
 */
#include "engine/app/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace engine {

FrameStats& FrameStats::Main() {
    static FrameStats stats;
    return stats;
}

std::optional<std::string> FrameStats::Frame(double frameSeconds, double workSeconds) {
    ++totalFrames_;
    totalSeconds_ += frameSeconds;
    elapsed_ += frameSeconds;
    working_ += workSeconds;
    workingMax_ = std::max(workingMax_, workSeconds);
    ++frames_;
    if (elapsed_ < interval_) return std::nullopt;
    const double frames = static_cast<double>(frames_);
    // 150 frames in 3 s give 150 / 3 = 50 fps and 1000 * 3 / 150 = 20 ms per frame.
    std::string line = Format(frames / elapsed_, 1e3 * elapsed_ / frames, 1e3 * working_ / frames, 1e3 * workingMax_);
    elapsed_ = working_ = workingMax_ = 0.0;
    frames_ = 0;
    return line;
}

std::string FrameStats::Format(double fps, double msPerFrame, double msWorking, double msWorkingMax) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "stats: %.1f fps, %.2f ms per frame, %.2f ms working (max %.2f ms)", fps, msPerFrame,
                  msWorking, msWorkingMax);
    return buffer;
}

}  // namespace engine
