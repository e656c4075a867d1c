#pragma once
// MainThreadQueue: work that a callback on another thread hands to the main thread. Any
// thread may enqueue; the frame loop drains the queue on the main thread before the frame
// ticks (the ad simulation does it at the start of each frame), in the order enqueued.

#include <functional>
#include <mutex>
#include <vector>

namespace engine::ads {

class MainThreadQueue {
public:
    /// Any thread.
    static void Enqueue(std::function<void()> action);
    /// Main thread: runs every action queued so far (actions queued meanwhile wait for the next drain).
    static void Drain();
    /// Main thread: drops what is queued (a new simulation starts clean).
    static void Clear();
    static size_t Pending();

private:
    static std::mutex& Mutex();
    static std::vector<std::function<void()>>& Actions();
};

}  // namespace engine::ads
