#pragma once
// CallbackThread: the thread on which network A delivers its initialisation and app-state
// callbacks, as a phone SDK does. Jobs run one after another on that thread; WaitIdle lets
// the main thread wait until every job handed over so far has returned (the simulation does
// so at the start of each frame's ad work, which keeps runs deterministic while the callbacks
// still run alongside the game's frame). Where no thread can be started (the browser build has
// none) the jobs run in WaitIdle instead, in the same order.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::ads {

class CallbackThread {
public:
    CallbackThread();
    ~CallbackThread();  ///< finishes the queued jobs, then joins
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void Post(std::function<void()> job);
    void WaitIdle();
    /// True on the callback thread itself (or, without threads, while a job runs).
    bool IsCurrent() const { return inline_ ? runningHere_ : std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run();
    void RunQueuedHere();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    bool inline_ = false;       ///< no thread could be started: jobs run in WaitIdle
    bool runningHere_ = false;  ///< inline_: a job is running
    std::thread thread_;
};

}  // namespace engine::ads
