#include "engine/core/NodePool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>

namespace engine {
namespace {

TEST(NodePool, FreedNodesAreReusedBySize) {
    NodePool pool;
    void* a = pool.Allocate(48, 8);
    void* b = pool.Allocate(16, 8);
    pool.Deallocate(a, 48, 8);
    pool.Deallocate(b, 16, 8);
    EXPECT_EQ(pool.Allocate(48, 8), a);  // each size takes back its own node
    EXPECT_EQ(pool.Allocate(16, 8), b);
    void* c = pool.Allocate(48, 8);
    EXPECT_NE(c, a);  // none free: a new one
    // Nodes handed out are the caller's to give back (the pool frees only its free lists).
    pool.Deallocate(a, 48, 8);
    pool.Deallocate(b, 16, 8);
    pool.Deallocate(c, 48, 8);
}

// The map of touching pairs: entries that come and go every step stop allocating.
TEST(NodePool, AMapWhoseEntriesComeAndGoRecyclesItsNodes) {
    using Alloc = NodePoolAllocator<std::pair<const uint64_t, int>>;
    NodePool pool;
    std::unordered_map<uint64_t, int, std::hash<uint64_t>, std::equal_to<uint64_t>, Alloc> map{
        0, std::hash<uint64_t>(), std::equal_to<uint64_t>(), Alloc(pool)};
    map.reserve(64);
    for (uint64_t k = 0; k < 32; ++k) map[k] = 1;
    const void* firstNode = &*map.find(5);
    map.clear();
    for (uint64_t k = 100; k < 132; ++k) map[k] = 2;  // the same 32 nodes again
    bool reused = false;
    for (auto& entry : map) reused |= static_cast<const void*>(&entry) == firstNode;
    EXPECT_TRUE(reused);
    EXPECT_EQ(map.size(), 32u);
    EXPECT_EQ(map.at(131), 2);
}

}  // namespace
}  // namespace engine
