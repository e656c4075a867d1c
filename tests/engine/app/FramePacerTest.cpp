#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Waits that always wake 0.3 ms late keep 50 frames in one second of schedule; a frame
// that ran 45 ms late starts the schedule again from its own end instead of leaving the
// next frames with no wait at all.
TEST(FramePacerTest, OvershootDoesNotAddUpAndALateFrameRestartsTheSchedule) {
    const Clock::time_point start{};
    FramePacer pacer(start);
    Clock::time_point woke = start;
    for (int frame = 1; frame <= 50; ++frame) {
        const Clock::time_point deadline = pacer.Next(woke + 5ms, 20ms);
        EXPECT_EQ(deadline, start + frame * 20ms);
        woke = deadline + 300us;
    }
    EXPECT_EQ(woke, start + 1s + 300us);

    const Clock::time_point late = woke + 65ms;
    EXPECT_EQ(pacer.Next(late, 20ms), late);
    EXPECT_EQ(pacer.Next(late + 5ms, 20ms), late + 20ms);
}

}  // namespace
}  // namespace engine
