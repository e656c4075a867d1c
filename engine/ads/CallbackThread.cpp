#include "engine/ads/CallbackThread.h"

#include <system_error>

namespace engine::ads {

CallbackThread::CallbackThread() {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No threads on this platform (the browser build): the jobs run on the caller of
        // WaitIdle, in order, which the simulation calls at the start of each frame's ad work.
        inline_ = true;
    }
}

CallbackThread::~CallbackThread() {
    if (inline_) {
        RunQueuedHere();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CallbackThread::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void CallbackThread::WaitIdle() {
    if (inline_) {
        RunQueuedHere();
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void CallbackThread::RunQueuedHere() {
    while (!jobs_.empty()) {
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        runningHere_ = true;
        job();
        runningHere_ = false;
    }
}

void CallbackThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping and nothing left
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace engine::ads
