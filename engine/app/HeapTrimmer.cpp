/*
 * Adds up frame time and, once per interval, compares the heap's free bytes with a baseline to
 * decide whether to release them.
 */
#include "engine/app/HeapTrimmer.h"

#include "engine/platform/HeapMemory.h"

#include <algorithm>

namespace engine {

HeapTrimmer::HeapTrimmer(size_t thresholdBytes, double intervalSeconds, Heap heap)
    : threshold_(thresholdBytes), interval_(intervalSeconds), heap_(std::move(heap)) {
    if (!heap_.freeBytes) heap_.freeBytes = [] { return HeapMemory::FreeBytesHeld(); };
    if (!heap_.release) heap_.release = [] { HeapMemory::ReleaseFree(); };
}

bool HeapTrimmer::Frame(double seconds) {
    sinceCheck_ += seconds;
    if (sinceCheck_ < interval_) return false;
    sinceCheck_ = 0.0;
    const size_t free = heap_.freeBytes();
    // The baseline follows free memory down, so regrowth counts: after a trim at 10 MiB and a
    // check that sees 3, the default threshold trims again at 7.
    freeAfterTrim_ = std::min(freeAfterTrim_, free);
    if (free < freeAfterTrim_ + threshold_) return false;
    heap_.release();
    freeAfterTrim_ = free;
    ++trims_;
    return true;
}

}  // namespace engine
