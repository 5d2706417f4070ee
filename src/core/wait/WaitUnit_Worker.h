// The polling rhythm of a wait window: a worker thread per poll, started at once and then
// at each one-second tick of the window's timer after the previous poll has ended. The
// window owns the timer and the buttons; this class owns the thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "core/wait/WaitUnit_Poller.h"

namespace vonnet {

// What a timer tick did, and so what the window does next.
enum class WaitTick {
    Busy,       // a poll is still running; nothing started
    Started,    // the previous poll ended without a unit; the next one has started
    Found,      // a unit was found: the window ends with OK
    Cancelled,  // cancel was asked for and no poll runs: the window ends with Cancel
};

class WaitUnit_Worker {
  public:
    // onFound runs on the worker thread right after the poll that found a unit. It may only
    // hand the news over to the window's own thread (post an OK); it must not destroy this
    // object.
    explicit WaitUnit_Worker(WaitUnit_Poller& poller, std::function<void()> onFound = {});
    // Waits for a running poll to end: a poll never outlives the window that started it.
    ~WaitUnit_Worker();
    WaitUnit_Worker(const WaitUnit_Worker&) = delete;
    WaitUnit_Worker& operator=(const WaitUnit_Worker&) = delete;

    // Starts the wait: clears the cancel mark and starts the first poll at once.
    void Start();
    // The window's one-second timer.
    WaitTick OnTick();
    // The Cancel button or the Escape key: takes effect at the first tick with no poll.
    void Cancel();

    // Waits until no poll runs (the window's own thread only).
    void Join();

    bool running() const noexcept { return running_.load(); }
    bool found() const noexcept { return found_.load(); }
    std::uint32_t result() const noexcept { return poller_.result(); }

  private:
    void StartPoll();

    WaitUnit_Poller& poller_;
    std::function<void()> onFound_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> found_{false};
};

}  // namespace vonnet
