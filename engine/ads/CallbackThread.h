#pragma once
// CallbackThread: the thread on which network A delivers its initialisation and app-state
// callbacks, as a phone SDK does. Jobs run one after another on that thread; WaitIdle lets
// the main thread wait until every job handed over so far has returned (the simulation does
// so at the start of each frame's ad work, which keeps runs deterministic while the callbacks
// still run alongside the game's frame).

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
    /// True on the callback thread itself.
    bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::ads
