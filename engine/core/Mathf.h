#pragma once
// Scalar helpers with the game's conventions: angles in degrees unless a name says radians.
// The transcendental functions are the game's own math library's (engine/core/MathLib.h), the
// same bits on every target: engine and game code call these, never the platform's std::sin.

#include "engine/core/MathLib.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.17549435e-38f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return om_powf(v, p); }
    static float Exp(float v) { return om_expf(v); }
    static float Log(float v) { return om_logf(v); }
    static float Log2(float v) { return om_log2f(v); }
    static float Exp2(float v) { return om_exp2f(v); }
    static float Sin(float radians) { return om_sinf(radians); }
    static float Cos(float radians) { return om_cosf(radians); }
    static float Tan(float radians) { return om_tanf(radians); }
    /// Inverse functions give radians.
    static float Asin(float v) { return om_asinf(v); }
    static float Acos(float v) { return om_acosf(v); }
    static float Atan(float v) { return om_atanf(v); }
    static float Atan2(float y, float x) { return om_atan2f(y, x); }
    /// Remainder of x / y with the sign of x (C's fmod).
    static float Fmod(float x, float y) { return om_fmodf(x, y); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    static float Round(float v) { return std::nearbyint(v); }  // halves go to even
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    /// v clamped to the int range: for sums kept in 64 bits and stored as int.
    static int ClampToInt(long long v) {
        constexpr long long lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
        return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
    }
    /// a + b clamped to the int range: counters and balances saturate instead of wrapping.
    /// b is kept within +-2^62 first so that the 64-bit sum itself cannot overflow.
    static int AddClamped(int a, long long b) {
        constexpr long long limit = 1LL << 62;
        return ClampToInt(static_cast<long long>(a) + (b < -limit ? -limit : (b > limit ? limit : b)));
    }
    /// v truncated toward zero, clamped to the int range; NaN gives 0.
    static int TruncToIntClamped(float v) {
        if (!(v == v)) return 0;
        if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
        if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    /// Linear blend from a to b; t is clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float v) {
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    /// Wraps t into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    /// Shortest signed difference from one angle to another, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    /// Lerp between angles along the shortest way round (degrees).
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    /// Critically damped spring towards target; velocity is carried between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity) {
        smoothTime = Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float expFactor = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float originalTarget = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * expFactor;
        float output = target + (change + temp) * expFactor;
        if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
            output = originalTarget;
            velocity = (output - originalTarget) / deltaTime;
        }
        return output;
    }
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), 1e-6f);
    }
};

}  // namespace engine
