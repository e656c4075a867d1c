// The quality governor on synthetic frame-time series: each case gives the working time of a
// frame from the time and the level in use (a level costs what it costs; a hot phone costs
// more over time) and expects the levels the governor switches to, in order.

#include "engine/app/QualityGovernor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kBudget = 0.020;  // 50 frames per second
constexpr double kFrame = 0.020;

// Working time (seconds) of the three levels (0, 3, 5) on a device that holds Medium.
double Cost(int level) { return level == 5 ? 0.0185 : level == 3 ? 0.012 : 0.007; }

struct Series {
    std::vector<int> switches;
    QualityGovernor governor;
};

/// Feeds `seconds` of frames; work(t, level) is a frame's working time.
void Feed(Series& run, double seconds, const std::function<double(double, int)>& work) {
    int level = run.governor.level();
    for (double t = 0.0; t < seconds; t += kFrame)
        if (std::optional<int> next = run.governor.Frame(work(t, level), kBudget, kFrame)) {
            level = *next;
            run.switches.push_back(level);
        }
}

TEST(QualityGovernorTest, WatchingPlaySwitchesAsTheTableSays) {
    struct Case {
        const char* name;
        int startIndex;  // into {0, 3, 5}
        double seconds;
        std::function<double(double, int)> work;
        std::vector<int> expected;
    } cases[] = {
        // Well inside the budget at High: nothing to do.
        {"steady", 2, 120.0, [](double, int) { return 0.010; }, {}},
        // One slow second (a load, a garbage burst) is not a trend.
        {"spike", 2, 30.0, [](double t, int) { return t > 10.0 && t < 11.0 ? 0.040 : 0.010; }, {}},
        // A phone warming up: High's cost creeps past 85 % of the frame; one step down, and
        // Medium holds (its cost is 65 % of High's) for the rest of the 80 s.
        {"slow rise", 2, 80.0,
         [](double t, int level) { return (level == 5 ? 1.0 : 0.65) * (0.012 + 0.00015 * t); }, {3}},
        // Load going over and under every two seconds: never over for three seconds running,
        // never quiet for a minute: the level stays.
        {"oscillation", 2, 120.0, [](double t, int) { return std::fmod(t, 4.0) < 2.0 ? 0.019 : 0.006; }, {}},
        // Plenty of room at Medium for a minute: one step up, and High (cheap here) stays.
        {"room to grow", 1, 70.0, [](double, int) { return 0.008; }, {5}},
        // Too much at every level: down to Low, one step after another, and no further.
        {"overloaded", 2, 30.0, [](double, int) { return 0.030; }, {3, 0}},
        // Room at Medium, but High overloads: up after a minute, down after 3 s, and the next
        // try waits twice as long (two minutes), so in 150 s only one round trip.
        {"bounce", 1, 150.0, [](double, int level) { return level == 5 ? 0.019 : 0.008; }, {5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Series run;
        run.governor.Configure({0, 3, 5}, c.startIndex);
        run.governor.Watch();
        Feed(run, c.seconds, c.work);
        EXPECT_EQ(run.switches, c.expected);
    }
}

TEST(QualityGovernorTest, AProbeKeepsTheHighestLevelThatHoldsTheBudget) {
    struct Case {
        const char* name;
        std::function<double(int)> cost;
        std::vector<int> expected;  // the levels handed out, the first being the highest
        int kept;
        double probeLimit = 0.85;   // the probed scene is lighter than play where it is lower
    } cases[] = {
        {"holds High", [](int) { return 0.010; }, {5}, 5},
        {"holds Medium", Cost, {5, 3}, 3},
        {"holds nothing: Low anyway", [](int) { return 0.050; }, {5, 3, 0}, 0},
        // Fifteen of High's measured frames pay 60 ms once (shaders built on first use): their
        // mean is over the budget, the median frame holds it.
        {"one-off costs", [](int level) {
             static int frame = 0;
             if (level != 5) return 0.010;
             const int f = ++frame;
             return f > 55 && f <= 70 ? 0.060 : 0.010;
         }, {5}, 5},
        // A menu that costs about two thirds of play: High at 80 % of the budget there would
        // overload play, Medium at 50 % holds it.
        {"lighter scene: High too much", [](int level) { return level == 5 ? 0.016 : level == 3 ? 0.010 : 0.005; }, {5, 3}, 3, 0.55},
        {"lighter scene: High holds", [](int level) { return level == 5 ? 0.0105 : 0.006; }, {5}, 5, 0.55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Series run;
        QualityGovernorSettings settings;
        settings.probeLoadLimit = c.probeLimit;
        run.governor.Configure({0, 3, 5}, 1, settings);
        run.governor.BeginProbe();
        EXPECT_EQ(run.governor.mode(), QualityGovernor::Mode::probing);
        Feed(run, 10.0, [&](double, int level) { return c.cost(level); });
        EXPECT_EQ(run.switches, c.expected);
        EXPECT_EQ(run.governor.level(), c.kept);
        EXPECT_EQ(run.governor.mode(), QualityGovernor::Mode::watching);
        // 2.5 s a level (1 s settling, 1.5 s measured).
        EXPECT_NEAR(run.governor.settleSeconds(), 2.5 * static_cast<double>(c.expected.size()), 0.1);
    }
}

// The probe's lower limit is the probe's only: once watching, a level is stepped down from
// only above the watch's own limit.
TEST(QualityGovernorTest, TheWatchAfterAProbeKeepsItsOwnLimit) {
    Series run;
    QualityGovernorSettings settings;
    settings.probeLoadLimit = 0.55;
    run.governor.Configure({0, 3, 5}, 2, settings);
    run.governor.BeginProbe();
    Feed(run, 6.0, [](double, int level) { return level == 5 ? 0.016 : 0.010; });
    ASSERT_EQ(run.switches, (std::vector<int>{5, 3}));
    ASSERT_EQ(run.governor.mode(), QualityGovernor::Mode::watching);
    Feed(run, 30.0, [](double, int) { return 0.016; });  // play at Medium: 80 % of the budget
    EXPECT_EQ(run.switches, (std::vector<int>{5, 3}));
    Feed(run, 10.0, [](double, int) { return 0.018; });  // 90 %: too much
    EXPECT_EQ(run.switches, (std::vector<int>{5, 3, 0}));
}

TEST(QualityGovernorTest, NothingHappensUntilItIsToldToWatchOrProbe) {
    Series run;
    run.governor.Configure({0, 3, 5}, 2);
    Feed(run, 30.0, [](double, int) { return 0.050; });
    EXPECT_TRUE(run.switches.empty());
    EXPECT_EQ(run.governor.level(), 5);
}

}  // namespace
