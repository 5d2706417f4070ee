// One look through the wait strategies, and the state a wait shares between the thread
// that polls and the thread that asks to cancel.
//
// The poll runs on a worker thread while the user-interface thread cancels and reads the
// result, so the shared fields are atomics rather than plain words.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/wait/WaitUnit_Impl.h"

namespace vonnet {

class WaitUnit_Poller {
  public:
    WaitUnit_Poller() = default;
    WaitUnit_Poller(const WaitUnit_Poller&) = delete;
    WaitUnit_Poller& operator=(const WaitUnit_Poller&) = delete;

    // Adds a strategy unless it is already in the list (each is polled at most once).
    // Strategies are added before the wait starts.
    void AddStrategy(std::shared_ptr<WaitUnit_Impl> strategy);
    std::size_t strategyCount() const noexcept { return strategies_.size(); }

    // Asks each strategy in turn: true, with the result filled in, at the first that finds
    // a unit; false when none does or, between two strategies, once a cancel was asked
    // for. A poll asked for while another is running answers false at once without
    // touching any strategy: polls never overlap.
    bool PollOnce();

    // Marks the wait cancelled and tells every strategy. Any thread.
    void Cancel();
    // Clears the cancel mark: done once when a wait starts, never by a poll, so that a
    // cancel request is never lost.
    void BeginWait() noexcept;

    bool cancelPressed() const noexcept { return cancelPressed_.load(); }
    bool polling() const noexcept { return polling_.load(); }
    // The serial number found by the last successful poll; 0 before.
    std::uint32_t result() const noexcept { return result_.load(); }

  private:
    std::vector<std::shared_ptr<WaitUnit_Impl>> strategies_;
    std::atomic<bool> cancelPressed_{false};
    std::atomic<bool> polling_{false};
    std::atomic<std::uint32_t> result_{0};
};

}  // namespace vonnet
