#include "engine/platform/HeapMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

// 64 MB in 4 KB blocks, written so they are resident, then all but every 16th freed: the heap
// cannot shrink past the blocks kept, so the free ones stay resident until ReleaseFree hands
// their pages back.
TEST(HeapMemoryTest, ReleaseFreeHandsBackTheFreePagesOfAFragmentedHeap) {
    constexpr size_t kBlock = 4096, kBlocks = 16384;
    std::vector<std::unique_ptr<char[]>> blocks(kBlocks);
    for (auto& b : blocks) {
        b.reset(new char[kBlock]);
        std::memset(b.get(), 1, kBlock);
    }
    for (size_t i = 0; i < kBlocks; ++i)
        if (i % 16) blocks[i].reset();
    if (HeapMemory::FreeBytesHeld() < 48u << 20) GTEST_SKIP() << "the allocator of this build does not report its free heap";
    const size_t before = HeapMemory::ResidentBytes();
    ASSERT_TRUE(HeapMemory::ReleaseFree());
    const size_t after = HeapMemory::ResidentBytes();
    EXPECT_GT(before, after + (40u << 20)) << "resident before " << before << ", after " << after;
    EXPECT_GE(HeapMemory::FreeBytesHeld(), 48u << 20) << "released pages stay free to malloc";
}

}  // namespace
}  // namespace engine
