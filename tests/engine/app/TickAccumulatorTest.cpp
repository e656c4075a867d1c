/*
 * Feeds a TickAccumulator successive display times and checks how many 0.02 s game frames each
 * Advance call returns, with the remainder carried into the next call. Each case starts from a
 * fresh accumulator, because a count depends on the calls before it.
 */
#include "engine/app/TickAccumulator.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kFrame = 0.02;

// Each row: real seconds of successive displayed frames, and the game frames each runs.
TEST(TickAccumulatorTest, RunsWholeFramesCarriesTheRestAndCapsAStall) {
    struct Case {
        const char* what;
        std::vector<double> real;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {"one frame per frame time", {0.02, 0.02, 0.02}, {1, 1, 1}},
        {"a 60 Hz display under a 50 Hz game skips one in six", {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0},
         {0, 1, 1, 1, 1, 1}},
        {"a late frame is caught up", {0.02, 0.05, 0.01}, {1, 2, 1}},
        {"a stall runs the cap and drops the rest", {1.0, 0.02}, {TickAccumulator::kMaxFramesPerDisplay, 1}},
        {"no time, no frame", {0.0, -1.0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TickAccumulator ticks;
        for (size_t i = 0; i < c.real.size(); ++i) EXPECT_EQ(ticks.Advance(c.real[i], kFrame), c.frames[i]) << "frame " << i;
    }
}

TEST(TickAccumulatorTest, ResetForgetsTheBacklog) {
    TickAccumulator ticks;
    // One frame uses 0.02 and leaves 0.019. Without the reset, the next 0.019 would bring the
    // backlog to 0.038 and run a frame.
    EXPECT_EQ(ticks.Advance(0.039, kFrame), 1);
    ticks.Reset();
    EXPECT_EQ(ticks.Advance(0.019, kFrame), 0);
}

}  // namespace
}  // namespace engine
