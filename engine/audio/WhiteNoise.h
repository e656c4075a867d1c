#pragma once
// WhiteNoise: a cheap, seeded noise source for the generators (xorshift32), the same samples
// for the same seed on every platform.

#include <cstdint>

namespace engine {

class WhiteNoise {
public:
    explicit WhiteNoise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1u) {}
    /// Uniform in [-1, 1).
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    uint32_t state_;
};

}  // namespace engine
