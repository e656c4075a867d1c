#pragma once
// FixedDecimals: the fixed-point text of a float, the same characters as printf's "%.*f",
// written without printf while the value times 10^decimals is exact in a double (up to 12
// decimals and below 10^18 once scaled: the HUD's and the summary's figures, every frame).

#include <cstddef>

namespace engine {

class FixedDecimals {
public:
    /// Most decimals the fast path writes; more go through printf.
    static constexpr int kMaxFast = 12;

    /// Writes v with `decimals` digits after the point into out, NUL-terminated and cut to
    /// capacity, and returns the length of the full text (as snprintf does).
    static int Write(float v, int decimals, char* out, size_t capacity);
};

}  // namespace engine
