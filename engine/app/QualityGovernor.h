#pragma once
// QualityGovernor: picks the graphics quality level from the working time of frames (the part
// of a frame spent on the game, not waiting for the next one), so a device plays at the best
// level that holds the frame budget. It knows nothing of what a level draws: it is given the
// levels to choose from (QualitySettings levels, lowest first) and told each frame's working
// time, frame budget and length; it answers with the level to switch to, when it changes.
//
//  - Probe (a first launch): starts at the highest level; after `probeWarmup` seconds at a
//    level (shaders, textures, the first frames) it takes the median working time of
//    `probeLength` seconds of frames (one-off costs such as a shader built on first use do
//    not count, a level that is slow every frame does); a level whose median stays under
//    `probeLoadLimit` of the budget is kept, otherwise the next lower one is measured. The
//    lowest level is kept in any case. The probe limit is the watch's `loadLimit` unless the
//    scene probed is lighter than play: then it is lower by about what play costs more, so the
//    level kept is one that play holds too (instead of one the watch must step down from).
//  - Watch (play): the working time, smoothed over about `smoothing` seconds so a single slow
//    frame does not count, above `loadLimit` of the budget for `stepDownAfter` seconds steps
//    one level down (a device getting hot); under `stepUpBelow` for `stepUpAfter` seconds
//    steps one level up. Every step down doubles the next step-up wait (up to 16 ×), so a
//    device that cannot hold a level is not pushed back onto it again and again.
// Time is the frames' own length, so a run on a fixed clock measures the same way. The
// application feeds Main() on windowed runs only: a headless run never changes its level.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct QualityGovernorSettings {
    double loadLimit = 0.85;      ///< working time over budget that counts as too much
    double probeLoadLimit = 0.85; ///< working time over budget a probed level may take to be kept
    double stepUpBelow = 0.5;     ///< working time over budget that counts as room for a level more
    double stepDownAfter = 3.0;   ///< seconds above loadLimit before a step down
    double stepUpAfter = 60.0;    ///< seconds below stepUpBelow before a step up
    double smoothing = 0.5;       ///< seconds: time constant of the smoothed working time
    double probeWarmup = 1.0;     ///< seconds at a level before its frames count
    double probeLength = 1.5;     ///< seconds of frames averaged per level
};

class QualityGovernor {
public:
    enum class Mode { off, probing, watching };

    /// The governor the application feeds every displayed frame.
    static QualityGovernor& Main();

    /// Chooses among levels (ascending; at least one), starting at levels[start]; off.
    void Configure(std::vector<int> levels, int start, QualityGovernorSettings settings = {});
    /// Measures from the highest level down (a first launch). The next Frame answers with the
    /// highest level, so nothing changes where no frames are fed (headless runs).
    void BeginProbe();
    /// Watches play at the current level.
    void Watch();
    void Stop() { mode_ = Mode::off; }

    /// One frame: seconds working, the budget (the target frame time) and the frame's length.
    /// The level to switch to when it changes, else nothing.
    std::optional<int> Frame(double workSeconds, double budgetSeconds, double frameSeconds);

    Mode mode() const { return mode_; }
    int level() const { return levels_.empty() ? 0 : levels_[static_cast<size_t>(index_)]; }
    /// The application's frame: Frame, then the level it answers set on QualitySettings and
    /// told to onLevel (also the level a probe settles on, which is logged).
    void FeedApplication(double workSeconds, double budgetSeconds, double frameSeconds);

    /// Called by the application after it switched the quality level for the governor (the
    /// game keeps the choice); also when a probe settles, with the level kept.
    std::function<void(int level)> onLevel;

    /// Seconds from BeginProbe to the level it kept (0 while it still measures).
    double settleSeconds() const { return settleSeconds_; }
    /// The median working time of each probed level (seconds; -1 where not measured), by index.
    const std::vector<double>& probedWork() const { return probedWork_; }

private:
    std::optional<int> Probe(double workSeconds, double budgetSeconds, double frameSeconds);
    std::optional<int> WatchFrame(double budgetSeconds, double frameSeconds);
    std::optional<int> StepTo(int index);
    /// " level 5 19.10 level 3 12.00": each probed level's average working time, ms.
    std::string ProbeFigures() const;

    QualityGovernorSettings settings_;
    std::vector<int> levels_{0};
    std::vector<double> probedWork_;
    int index_ = 0;
    Mode mode_ = Mode::off;
    double atLevel_ = 0.0, counted_ = 0.0;              // probe: seconds at the level, seconds measured
    std::vector<double> samples_;                       // probe: the measured frames' working times
    double probeElapsed_ = 0.0, settleSeconds_ = 0.0;
    double smoothed_ = -1.0;                            // watch: smoothed working time (seconds)
    double over_ = 0.0, under_ = 0.0;                   // watch: seconds above / below the limits
    double upWait_ = 0.0;                               // watch: the current step-up wait
    bool startProbe_ = false;                           // probe: the highest level not yet handed out
};

}  // namespace engine
