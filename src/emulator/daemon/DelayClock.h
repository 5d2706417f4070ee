// The clock a reply delay is waited out on: the machine's steady clock in the daemon, one
// that moves only when told in the tests, so that delays and time-outs are checked to the
// millisecond without the tests waiting for them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace vonnet::emu {

class DelayClock {
  public:
    virtual ~DelayClock() = default;
    // Waits on wakeUp, with lock holding its mutex on entry and on return, until span has
    // passed on this clock or stop() holds; true when stop() held. stop() is called with the
    // mutex held, and wakeUp is notified whenever it may have come to hold.
    virtual bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& wakeUp,
                         std::chrono::milliseconds span, const std::function<bool()>& stop) = 0;
};

// The machine's steady clock.
std::shared_ptr<DelayClock> SteadyDelayClock();

}  // namespace vonnet::emu
