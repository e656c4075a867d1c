#include "engine/app/HeapTrimmer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr size_t MB = 1u << 20;

// A heap whose free bytes the test sets, counting the trims asked of it. Frames of 0.25 s, a
// check every second, a 4 MB threshold.
TEST(HeapTrimmerTest, TrimsWhenTheFreeHeapGrowsByTheThreshold) {
    struct Step {
        size_t freeBytes;  ///< what the heap holds free during the frame
        bool trims;        ///< expected at the frame that closes the second
    };
    const std::vector<Step> seconds = {
        {3 * MB, false},   // below the threshold
        {12 * MB, true},   // a load left 12 MB free
        {12 * MB, false},  // the trimmed pages still count as free: no second trim
        {14 * MB, false},  // grown by less than the threshold since
        {6 * MB, false},   // the heap reused some
        {11 * MB, true},   // and freed 5 MB again, resident anew
    };
    size_t free = 0;
    int released = 0;
    HeapTrimmer trimmer(4 * MB, 1.0, {[&] { return free; }, [&] { ++released; }});
    for (size_t i = 0; i < seconds.size(); ++i) {
        free = seconds[i].freeBytes;
        for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(trimmer.Frame(0.25)) << "checked early, second " << i;
        EXPECT_EQ(trimmer.Frame(0.25), seconds[i].trims) << "second " << i;
    }
    EXPECT_EQ(released, 2);
    EXPECT_EQ(trimmer.trims(), 2);
}

}  // namespace
}  // namespace engine
