#pragma once
// HeapTrimmer: gives the heap's free memory back to the system after the bursts that leave it
// behind: a scene load, the GL driver building shaders the first time something is drawn.
// Once per `interval` seconds of real time it asks how much the allocator holds free, and
// trims when that has grown by `threshold` bytes since the last trim (a trim releases the
// pages but malloc still counts them free, so the growth is what tells new free pages).
// Steady play frees and reuses the same memory and never trims.

#include <cstddef>
#include <functional>

namespace engine {

class HeapTrimmer {
public:
    /// The heap it looks at: free bytes held, and the trim. Defaults to the process's heap.
    struct Heap {
        std::function<size_t()> freeBytes;
        std::function<void()> release;
    };
    static constexpr size_t kDefaultThreshold = 4u << 20;  ///< bytes

    explicit HeapTrimmer(size_t thresholdBytes = kDefaultThreshold, double intervalSeconds = 1.0, Heap heap = {});

    /// Called once a frame with its real length (seconds); true when it trimmed.
    bool Frame(double seconds);
    int trims() const { return trims_; }

private:
    size_t threshold_;
    double interval_;
    Heap heap_;
    double sinceCheck_ = 0.0;
    size_t freeAfterTrim_ = 0;  ///< free bytes at the last trim, lowered when the heap reuses them
    int trims_ = 0;
};

}  // namespace engine
