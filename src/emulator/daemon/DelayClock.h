// The clock a reply delay is waited out on and a scheduled plug or unplug is timed on: the
// machine's steady clock in the daemon, one that moves only when told in the tests, so that
// delays, time-outs and timetables are checked to the millisecond without the tests waiting
// for them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace vonnet::emu {

// A time on a delay clock, from the clock's own start; as fine as the machine's steady
// clock, so that a change due a span after a moment never comes a fraction early.
using ClockTime = std::chrono::nanoseconds;

class DelayClock {
  public:
    // Ends a watch when it goes; it returns only once no call of the watch is running.
    class Watch {
      public:
        virtual ~Watch() = default;
    };

    virtual ~DelayClock() = default;
    // Waits on wakeUp, with lock holding its mutex on entry and on return, until span has
    // passed on this clock or stop() holds; true when stop() held. stop() is called with the
    // mutex held, and wakeUp is notified whenever it may have come to hold.
    virtual bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& wakeUp,
                         std::chrono::milliseconds span, const std::function<bool()>& stop) = 0;
    // The time on this clock, from a start of its own.
    virtual ClockTime Now() const = 0;
    // A clock that jumps calls moved after each jump, on the thread that moved it, and the
    // jump ends once moved has returned: the daemon's loop, which times the scheduled changes
    // and sleeps in real time, looks at them again there. The steady clock never jumps and
    // gives no watch.
    virtual std::unique_ptr<Watch> WatchJumps(std::function<void()> moved) {
        (void)moved;
        return nullptr;
    }
};

// The machine's steady clock.
std::shared_ptr<DelayClock> SteadyDelayClock();

}  // namespace vonnet::emu
