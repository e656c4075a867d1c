#include "engine/scene/PointerSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// The same answers below the inline size, at it and past it (where the set moves to a hash
// set mid-way): duplicates refused, members found, others not, each member visited once.
TEST(PointerSetTest, AnswersTheSameInlineAndHashed) {
    std::vector<int> values(60);
    for (size_t count : {size_t{3}, PointerSet<int*>::kInline, PointerSet<int*>::kInline + 1, size_t{60}}) {
        PointerSet<const int*> set;
        for (size_t i = 0; i < count; ++i) EXPECT_TRUE(set.insert(&values[i])) << count;
        for (size_t i = 0; i < count; ++i) EXPECT_FALSE(set.insert(&values[i])) << count;
        EXPECT_EQ(set.size(), count);
        for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(set.contains(&values[i]), i < count) << count << " " << i;
        size_t visited = 0;
        set.ForEach([&](const int* p) { visited += set.contains(p); });
        EXPECT_EQ(visited, count);
    }
}

}  // namespace
}  // namespace engine
