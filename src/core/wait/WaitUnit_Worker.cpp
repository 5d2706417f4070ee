#include "core/wait/WaitUnit_Worker.h"

#include <utility>

namespace vonnet {

WaitUnit_Worker::WaitUnit_Worker(WaitUnit_Poller& poller, std::function<void()> onFound)
    : poller_(poller), onFound_(std::move(onFound)) {}

WaitUnit_Worker::~WaitUnit_Worker() {
    Join();
}

void WaitUnit_Worker::Start() {
    Join();
    found_.store(false);
    poller_.BeginWait();
    StartPoll();
}

WaitTick WaitUnit_Worker::OnTick() {
    if (running_.load()) {
        return WaitTick::Busy;
    }
    if (found_.load()) {
        return WaitTick::Found;
    }
    if (poller_.cancelPressed()) {
        return WaitTick::Cancelled;
    }
    StartPoll();
    return WaitTick::Started;
}

void WaitUnit_Worker::Cancel() {
    poller_.Cancel();
}

void WaitUnit_Worker::Join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void WaitUnit_Worker::StartPoll() {
    // The previous worker has cleared running_ as its last step, so this join returns at
    // once; it keeps at most one thread alive.
    Join();
    running_.store(true);
    thread_ = std::thread([this] {
        bool hit = false;
        try {
            hit = poller_.PollOnce();
        } catch (...) {
            // A strategy that fails counts as a poll without a unit; the wait goes on.
            hit = false;
        }
        if (hit) {
            found_.store(true);
            try {
                if (onFound_) {
                    onFound_();
                }
            } catch (...) {
                // The next tick reports Found all the same.
            }
        }
        running_.store(false);
    });
}

}  // namespace vonnet
