// Time as the executor needs it: a millisecond tick count and a sleep, behind an interface
// so that tests of time-outs and polling run without real waits.
#pragma once

#include <cstdint>

namespace vonnet {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds from an arbitrary start; wraps around like a 32-bit tick count.
    virtual std::uint32_t TickCount() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    // Seconds since 1970-01-01 UTC (the unit clock filled into WDTIM).
    virtual std::int64_t UtcNow() = 0;
};

// The real clock of the machine.
Clock& SystemClock();

}  // namespace vonnet
