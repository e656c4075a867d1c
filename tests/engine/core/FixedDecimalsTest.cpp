// FixedDecimals against printf: the same characters and lengths for every float the game shows.

#include "engine/core/FixedDecimals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

using namespace engine;

namespace {

std::string Printf(float v, int decimals, size_t capacity = 64) {
    std::string out(capacity, 'x');
    std::snprintf(out.data(), capacity, "%.*f", decimals, static_cast<double>(v));
    return out.c_str();
}
std::string Fixed(float v, int decimals, size_t capacity = 64) {
    std::string out(capacity, 'x');
    const int n = FixedDecimals::Write(v, decimals, out.data(), capacity);
    EXPECT_EQ(n, std::snprintf(nullptr, 0, "%.*f", decimals, static_cast<double>(v))) << v << " " << decimals;
    return out.c_str();
}

TEST(FixedDecimals, WritesWhatPrintfWrites) {
    const float inf = std::numeric_limits<float>::infinity();
    const float cases[] = {0.0f, -0.0f, -0.001f, 0.005f, 0.015f, 0.125f, 0.375f, 2.675f, -1.005f, 0.5f, 1.5f, 2.5f,
                           123456.78f, 1e10f, 9.99e17f, 3e38f, -3e38f, 1e-45f, inf, -inf, std::nanf("")};
    for (float v : cases)
        for (int decimals = 0; decimals <= FixedDecimals::kMaxFast + 2; ++decimals)
            EXPECT_EQ(Fixed(v, decimals), Printf(v, decimals)) << v << " with " << decimals << " decimals";
    // Any float, at the decimals the HUD and the summary use and at the fast path's limit.
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        const auto v = std::bit_cast<float>(static_cast<uint32_t>(random()));
        for (int decimals : {0, 2, 3, FixedDecimals::kMaxFast}) ASSERT_EQ(Fixed(v, decimals), Printf(v, decimals)) << v;
    }
    // A short buffer keeps what fits, as snprintf does.
    EXPECT_EQ(Fixed(-12.345f, 2, 4), Printf(-12.345f, 2, 4));
    EXPECT_EQ(Fixed(7.0f, 1, 1), "");
}

}  // namespace
