#include "emulator/daemon/WorkerPool.h"

#include <system_error>

namespace vonnet::emu {

WorkerPool::~WorkerPool() {
    Stop();
}

bool WorkerPool::Run(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (stopping_) {
        return false;
    }
    // Each idle thread takes one job, so a job queued while as many threads are idle as jobs
    // wait is sure to be taken at once.
    if (idle_ <= jobs_.size()) {
        try {
            threads_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            return false;
        }
        ++idle_;
    }
    jobs_.push_back(std::move(job));
    wakeUp_.notify_one();
    return true;
}

void WorkerPool::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wakeUp_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            return;  // stopping, and nothing left to do
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        --idle_;
        lock.unlock();
        try {
            job();
        } catch (...) {
            // The job answers for its own failures; one that escapes must not end the daemon.
        }
        // Whatever the job held goes before the thread counts as idle again.
        job = nullptr;
        lock.lock();
        ++idle_;
    }
}

void WorkerPool::Stop() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    wakeUp_.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace vonnet::emu
