/*
 * Holds one process-wide list of actions behind a mutex: any thread appends, and the main thread
 * takes the whole list and runs it in order.
 */
#include "engine/ads/MainThreadQueue.h"

namespace engine::ads {

std::mutex& MainThreadQueue::Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::function<void()>>& MainThreadQueue::Actions() {
    static std::vector<std::function<void()>> actions;
    return actions;
}

void MainThreadQueue::Enqueue(std::function<void()> action) {
    std::lock_guard lock(Mutex());
    Actions().push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        // Swapping empties the list under the lock; the actions then run unlocked, so they may
        // enqueue more without deadlock.
        batch.swap(Actions());
    }
    for (auto& action : batch) action();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(Mutex());
    Actions().clear();
}

size_t MainThreadQueue::Pending() {
    std::lock_guard lock(Mutex());
    return Actions().size();
}

}  // namespace engine::ads
