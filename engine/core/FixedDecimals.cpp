#include "engine/core/FixedDecimals.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
constexpr double kPowers[FixedDecimals::kMaxFast + 1] = {1e0, 1e1, 1e2, 1e3, 1e4,  1e5,  1e6,
                                                         1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
}  // namespace

int FixedDecimals::Write(float v, int decimals, char* out, size_t capacity) {
    // A float has 24 significant bits and 10^12 = 5^12 × 2^12 needs 28 more, so v × 10^d is
    // exact in a double, and rounding it to an integer (halves to even) rounds the exact
    // value as printf does.
    const double scaled = decimals >= 0 && decimals <= kMaxFast ? static_cast<double>(v) * kPowers[decimals] : NAN;
    if (!(std::fabs(scaled) < 1e18))  // NaN, infinities, huge values, many decimals
        return std::snprintf(out, capacity, "%.*f", decimals, static_cast<double>(v));
    auto whole = static_cast<uint64_t>(std::fabs(std::nearbyint(scaled)));
    char reversed[48];
    int count = 0;
    for (int i = 0; i < decimals; ++i, whole /= 10) reversed[count++] = static_cast<char>('0' + whole % 10);
    if (decimals > 0) reversed[count++] = '.';
    do {
        reversed[count++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    char text[48];
    int n = 0;
    if (std::signbit(v)) text[n++] = '-';  // as printf: "-0.00" for -0.001 and for -0
    while (count > 0) text[n++] = reversed[--count];
    if (capacity > 0) {
        const size_t kept = static_cast<size_t>(n) < capacity ? static_cast<size_t>(n) : capacity - 1;
        std::memcpy(out, text, kept);
        out[kept] = '\0';
    }
    return n;
}

}  // namespace engine
