#pragma once
// Seedable pseudo-random numbers. One global stream (Random::Range) serves the game, so a
// headless run is repeatable given its seed; components that need their own stream make one.

#include <cstdint>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t NextU64();
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive] (both ends can be drawn).
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    float Value();

private:
    uint64_t state_[4] = {};
};

class Random {
public:
    static void InitState(uint64_t seed) { Global().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }
    static float Value() { return Global().Value(); }
    static RandomStream& Global();
};

}  // namespace engine
