// A delay clock for the daemon under test that moves only when the test says, so that a
// reply delay, a receive time-out or a scheduled plug is checked at the millisecond it ends,
// with no wait.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>

#include "emulator/daemon/DelayClock.h"

namespace vonnet::emu::test {

class ManualDelayClock final : public DelayClock {
  public:
    bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& wakeUp,
                 std::chrono::milliseconds span, const std::function<bool()>& stop) override;
    ClockTime Now() const override;
    std::unique_ptr<Watch> WatchJumps(std::function<void()> moved) override;

    // Moves the clock on and returns once every wait has looked at the new time: each has
    // either ended or gone back to waiting, so what is still waiting afterwards is known;
    // and once every watch has been told (a daemon's loop has carried out the plugs and
    // unplugs that came due). The waits' mutexes and condition variables belong to a daemon
    // that outlives the call.
    void Advance(std::chrono::milliseconds span);

    // Waits inside WaitFor now.
    std::size_t waiting() const;
    // True once count waits are inside WaitFor; false when the real-time bound passes first,
    // which only a broken daemon lets happen.
    bool AwaitWaiting(std::size_t count,
                      std::chrono::milliseconds bound = std::chrono::seconds(10)) const;

    std::chrono::milliseconds now() const;

  private:
    struct Wait {
        std::mutex* mutex;
        std::condition_variable* wakeUp;
        std::chrono::milliseconds seen;  // the time it last looked at
    };
    class JumpWatch;

    mutable std::mutex mutex_;
    // Notified when a wait begins, looks at the time or ends.
    mutable std::condition_variable changed_;
    std::chrono::milliseconds now_{0};
    std::list<Wait*> waits_;
    // Held while the watches are told, so that a watch that ends waits for its call.
    std::mutex watchesMutex_;
    std::map<std::uint64_t, std::function<void()>> watches_;
    std::uint64_t nextWatch_ = 0;
};

}  // namespace vonnet::emu::test
