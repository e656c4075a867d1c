// RegistrationList: add order kept through removals, a removed item gone from the list, an item
// listed once, re-adding after a removal, and many comings and goings between two reads.

#include "engine/scene/RegistrationList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

TEST(RegistrationList, KeepsAddOrderThroughRemovalsAndReAdds) {
    int x[6] = {};
    RegistrationList<int> list;
    for (int& i : x) EXPECT_TRUE(list.Add(&i));
    EXPECT_FALSE(list.Add(&x[2])) << "listed once";
    EXPECT_FALSE(list.Add(nullptr));
    EXPECT_TRUE(list.Remove(&x[1]));
    EXPECT_TRUE(list.Remove(&x[4]));
    EXPECT_FALSE(list.Remove(&x[4])) << "already gone";
    EXPECT_EQ(list.items(), (std::vector<int*>{&x[0], &x[2], &x[3], &x[5]}));
    EXPECT_FALSE(list.Contains(&x[1]));
    // Removed items come back at the end; removals after a read are seen by the next read.
    EXPECT_TRUE(list.Add(&x[1]));
    EXPECT_TRUE(list.Remove(&x[0]));
    EXPECT_EQ(list.items(), (std::vector<int*>{&x[2], &x[3], &x[5], &x[1]}));
    EXPECT_EQ(list.size(), 4u);
    for (int* p : {&x[2], &x[3], &x[5], &x[1]}) EXPECT_TRUE(list.Remove(p));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.items().empty());
    EXPECT_TRUE(list.Add(&x[3]));
    EXPECT_EQ(list.items(), (std::vector<int*>{&x[3]}));
}

TEST(RegistrationList, ManyComingsAndGoingsMatchAPlainList) {
    // Objects made and dropped in waves (the crash sounds of a crowd), the list read now and
    // then: always the plain list's contents in its order.
    std::vector<int> pool(3000);
    RegistrationList<int> list;
    std::vector<int*> plain;
    for (int round = 0; round < 40; ++round) {
        for (int i = round * 37 % 200; i < 3000; i += 7 + round % 5) {
            int* p = &pool[static_cast<size_t>(i)];
            auto at = std::find(plain.begin(), plain.end(), p);
            if (at == plain.end()) {
                plain.push_back(p);
                EXPECT_TRUE(list.Add(p));
            } else {
                plain.erase(at);
                EXPECT_TRUE(list.Remove(p));
            }
        }
        if (round % 3 == 0) ASSERT_EQ(list.items(), plain) << "round " << round;
    }
    EXPECT_EQ(list.items(), plain);
    EXPECT_EQ(list.size(), plain.size());
}

}  // namespace
