#pragma once
// SmoothedParameter: a generator parameter handed from the game to the mixer — the game sets
// a target (atomically, any thread), the mixer glides toward it sample by sample with a
// one-pole lag, so a step in the value is a short glide and never a click.

#include <atomic>
#include <cmath>

namespace engine {

class SmoothedParameter {
public:
    explicit SmoothedParameter(float value = 0.0f, float lagSeconds = 0.03f)
        : target_(value), value_(value), lag_(lagSeconds) {}

    void Set(float target) { target_.store(target, std::memory_order_relaxed); }
    float target() const { return target_.load(std::memory_order_relaxed); }
    /// The value now, as the mixer last left it.
    float value() const { return value_; }

    /// Call once per block: takes the target and works out the per-sample step at `rate`.
    void BeginBlock(int rate) {
        goal_ = target();
        if (rate != rate_) {
            rate_ = rate;
            coeff_ = 1.0f - std::exp(-1.0f / (lag_ * static_cast<float>(rate)));
        }
    }
    /// One sample further toward the target; the new value.
    float Next() { return value_ += (goal_ - value_) * coeff_; }
    /// Jumps to the target (nothing is listening).
    void Settle() { value_ = goal_ = target(); }

private:
    std::atomic<float> target_;
    float value_;
    float goal_ = 0.0f;
    float lag_;
    float coeff_ = 1.0f;
    int rate_ = 0;
};

}  // namespace engine
