#include "engine/app/FrameStats.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// 20 ms frames of which 5 ms (one of 9 ms) work: a report closes with the frame that fills
// the interval, gives the means over it and starts the next one from nothing.
TEST(FrameStatsTest, ReportsFpsAndWorkOncePerInterval) {
    FrameStats stats(1.0);
    std::optional<std::string> line;
    int frame = 0;
    for (; frame < 100 && !line; ++frame) line = stats.Frame(0.02, frame == 10 ? 0.009 : 0.005);
    ASSERT_TRUE(line);
    EXPECT_EQ(frame, 50);
    EXPECT_NE(line->find("50.0 fps, 20.00 ms per frame, 5.08 ms working (max 9.00 ms)"), std::string::npos) << *line;
    for (int i = 0; i < 49; ++i) EXPECT_FALSE(stats.Frame(0.02, 0.004));
    line = stats.Frame(0.02, 0.004);
    ASSERT_TRUE(line);
    EXPECT_NE(line->find("4.00 ms working (max 4.00 ms)"), std::string::npos) << *line;
}

}  // namespace
}  // namespace engine
