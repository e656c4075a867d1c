/*
 * Turns per-frame working times into a graphics level. FeedApplication passes each frame to Frame,
 * which sends it to Probe or WatchFrame by mode, and applies the level that comes back to
 * QualitySettings. A probe walks down from the top level and hands over to watching by itself.
 * Configure has to run before BeginProbe or Watch, since it leaves the mode off.
 */
#include "engine/app/QualityGovernor.h"

#include "engine/core/Log.h"
#include "engine/core/MathLib.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <utility>

namespace engine {

namespace {
// Caps the step-up wait: with stepUpAfter at 60 s it doubles to 120, 240, 480 and stays at 960.
constexpr double kMaxUpWaitFactor = 16.0;
}

QualityGovernor& QualityGovernor::Main() {
    static QualityGovernor governor;
    return governor;
}

void QualityGovernor::Configure(std::vector<int> levels, int start, QualityGovernorSettings settings) {
    if (levels.empty()) levels = {0};
    std::sort(levels.begin(), levels.end());
    levels_ = std::move(levels);
    settings_ = settings;
    // `start` is a position in the sorted list, not a level number: with levels 0, 2, 5 a start of
    // 1 means level 2.
    index_ = std::clamp(start, 0, static_cast<int>(levels_.size()) - 1);
    probedWork_.assign(levels_.size(), -1.0);
    upWait_ = settings_.stepUpAfter;
    mode_ = Mode::off;
}

void QualityGovernor::BeginProbe() {
    mode_ = Mode::probing;
    index_ = static_cast<int>(levels_.size()) - 1;
    atLevel_ = counted_ = probeElapsed_ = settleSeconds_ = 0.0;
    samples_.clear();
    probedWork_.assign(levels_.size(), -1.0);
    startProbe_ = true;
}

// Keeps index_ and upWait_, so a step-up wait lengthened by earlier step-downs stays in force
// until Configure.
void QualityGovernor::Watch() {
    mode_ = Mode::watching;
    smoothed_ = -1.0;
    over_ = under_ = 0.0;
}

std::optional<int> QualityGovernor::Frame(double workSeconds, double budgetSeconds, double frameSeconds) {
    // The negated comparison also rejects a NaN frame length, which would otherwise spoil the
    // running sums.
    if (mode_ == Mode::off || budgetSeconds <= 0.0 || !(frameSeconds > 0.0) || !std::isfinite(workSeconds)) return {};
    if (mode_ == Mode::probing) return Probe(workSeconds, budgetSeconds, frameSeconds);
    // Exponential smoothing with a time constant in seconds, whatever the frame rate.
    const double k = 1.0 - om_exp(-frameSeconds / settings_.smoothing);
    // A negative value means no sample yet, so the first frame is taken whole. Later, a 0.02 s
    // frame with smoothing 0.5 moves the average about 4% of the way.
    smoothed_ = smoothed_ < 0.0 ? workSeconds : smoothed_ + (workSeconds - smoothed_) * k;
    return WatchFrame(budgetSeconds, frameSeconds);
}

void QualityGovernor::FeedApplication(double workSeconds, double budgetSeconds, double frameSeconds) {
    // Read before Frame, which may switch the mode to watching.
    const bool wasProbing = mode_ == Mode::probing;
    const std::optional<int> next = Frame(workSeconds, budgetSeconds, frameSeconds);
    if (next) QualitySettings::SetQualityLevel(*next);
    const bool settled = wasProbing && mode_ == Mode::watching;
    if (settled)
        Log::Info("quality: automatic level ", QualitySettings::GetQualityLevel(), " (", QualitySettings::Current().name,
                  ") after ", settleSeconds_, " s; working ms per level measured:", ProbeFigures());
    else if (next && mode_ == Mode::watching)
        Log::Info("quality: automatic level ", *next, " (", QualitySettings::Current().name, ") from the frames' working time");
    // A settling probe returns no level, so `settled` is what gets the kept level reported.
    if ((next || settled) && onLevel) onLevel(QualitySettings::GetQualityLevel());
}

std::string QualityGovernor::ProbeFigures() const {
    std::string out;
    for (size_t i = 0; i < levels_.size(); ++i)
        if (probedWork_[i] >= 0.0) {
            char buffer[48];
            std::snprintf(buffer, sizeof buffer, " level %d %.2f", levels_[i], probedWork_[i] * 1000.0);
            out += buffer;
        }
    return out;
}

std::optional<int> QualityGovernor::Probe(double workSeconds, double budgetSeconds, double frameSeconds) {
    if (startProbe_) {  // this frame ran at the level before the probe: it does not count
        startProbe_ = false;
        return level();
    }
    probeElapsed_ += frameSeconds;
    atLevel_ += frameSeconds;
    if (atLevel_ <= settings_.probeWarmup) return {};
    samples_.push_back(workSeconds);
    counted_ += frameSeconds;
    if (counted_ < settings_.probeLength) return {};
    // Only the middle element needs its sorted place; an even count gives the upper of the two
    // middle values.
    std::nth_element(samples_.begin(), samples_.begin() + static_cast<long>(samples_.size() / 2), samples_.end());
    const double median = samples_[samples_.size() / 2];
    probedWork_[static_cast<size_t>(index_)] = median;
    // With a 20 ms budget and a limit of 0.85, a median up to 17 ms keeps the level.
    if (median <= settings_.probeLoadLimit * budgetSeconds || index_ == 0) {
        settleSeconds_ = probeElapsed_;
        Watch();
        return {};
    }
    atLevel_ = counted_ = 0.0;
    samples_.clear();
    return StepTo(index_ - 1);
}

std::optional<int> QualityGovernor::WatchFrame(double budgetSeconds, double frameSeconds) {
    // One frame back within the limit restarts the count, so the excess must be unbroken.
    over_ = smoothed_ > settings_.loadLimit * budgetSeconds ? over_ + frameSeconds : 0.0;
    under_ = smoothed_ < settings_.stepUpBelow * budgetSeconds ? under_ + frameSeconds : 0.0;
    if (over_ >= settings_.stepDownAfter && index_ > 0) {
        upWait_ = std::min(upWait_ * 2.0, settings_.stepUpAfter * kMaxUpWaitFactor);
        return StepTo(index_ - 1);
    }
    if (under_ >= upWait_ && index_ + 1 < static_cast<int>(levels_.size())) return StepTo(index_ + 1);
    return {};
}

std::optional<int> QualityGovernor::StepTo(int index) {
    index_ = index;
    // A new level starts its own count: its first frames (new shaders) say nothing yet.
    over_ = under_ = 0.0;
    // Drops the old level's average, which would otherwise count against the new one.
    smoothed_ = -1.0;
    return level();
}

}  // namespace engine
