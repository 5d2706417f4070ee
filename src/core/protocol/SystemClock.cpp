// The machine's clock: a monotonic millisecond tick that wraps at 32 bits, as the unit
// protocol's time-outs are measured, and the calendar time in seconds.
#include <chrono>
#include <thread>

#include "core/protocol/Clock.h"

namespace vonnet {

namespace {

class MachineClock final : public Clock {
  public:
    std::uint32_t TickCount() override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(since);
        // Only the low 32 bits, like a tick count; users compare by unsigned subtraction.
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(milliseconds.count()));
    }

    void Sleep(std::uint32_t milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

    std::int64_t UtcNow() override {
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::seconds>(since).count();
    }
};

}  // namespace

Clock& SystemClock() {
    static MachineClock clock;
    return clock;
}

}  // namespace vonnet
