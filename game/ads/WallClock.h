#pragma once
// WallClock: the device's clock for the ad expiry times (local time, not game time). Tests
// replace it to move days ahead in an instant.

#include <chrono>
#include <functional>

class WallClock {
public:
    using time_point = std::chrono::system_clock::time_point;
    static time_point Now() { return override_ ? override_() : std::chrono::system_clock::now(); }
    /// An empty function restores the real clock.
    static void SetForTests(std::function<time_point()> now) { override_ = std::move(now); }

private:
    static inline std::function<time_point()> override_;
};
