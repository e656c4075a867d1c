#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

std::vector<int> Draws() {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

// The first run starts from the launch seed, later runs from seeds of their own whatever the
// runs before them drew, and a run replayed from its reported seed draws the same numbers.
TEST(RandomTest, EachRunStartsFromItsOwnSeedAndReplaysFromIt) {
    Random::InitState(5);
    EXPECT_EQ(Random::StartRun(), 5u);
    EXPECT_EQ(Random::RunSeed(), 5u);
    const std::vector<int> first = Draws();
    const uint64_t secondSeed = Random::StartRun();
    EXPECT_NE(secondSeed, 5u);
    const std::vector<int> second = Draws();

    // The same launch draws more in its first run: the second run is unchanged.
    Random::InitState(5);
    Random::StartRun();
    Draws(), Draws();
    EXPECT_EQ(Random::StartRun(), secondSeed);
    EXPECT_EQ(Draws(), second);

    // Another launch replays the second run from its seed alone.
    Random::InitState(99);
    Random::SetNextRunSeed(secondSeed);
    EXPECT_EQ(Random::StartRun(), secondSeed);
    EXPECT_EQ(Draws(), second);
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace engine
