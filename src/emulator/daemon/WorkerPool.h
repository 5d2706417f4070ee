// The threads that carry out the daemon's requests. A request may wait a long time (a unit's
// reply delay, a trace that is followed), so each runs on a thread of its own; a thread that
// is done waits for the next request rather than ending, and a new one is started only when
// every thread is busy: there are as many threads as requests were ever in flight at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vonnet::emu {

class WorkerPool {
  public:
    WorkerPool() = default;
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs job on an idle thread, or on a new one; false (and job not run) when no thread
    // could be started or the pool is stopping.
    bool Run(std::function<void()> job);

    // Waits until every job has ended, then lets every thread go. Jobs that wait must be
    // woken by their own means first (the daemon shuts its clients' sockets).
    void Stop();

  private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace vonnet::emu
